#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QFileDevice;

// Opens File (a QFile or a QSaveFile) for writing; refused with "Cannot create file" and the
// system's reason.
void OpenToWrite(QFileDevice& File);

// Bytes as the whole of FileName. The old file is replaced only once the new one is complete on
// disk; a write that fails leaves it as it was.
void WriteWholeFile(const QString& FileName, const QByteArray& Bytes);

// Refused with "Cannot create file" when a folder has FileName, so that a run of files can fail
// before it writes any.
void RequireFileName(const QString& FileName);

// Files that take their names all together or not at all. Each is written to disk at once under
// a temporary name in its folder; Commit puts them all in place and then takes away the files
// named to Remove. A failure at any point, or a set dropped before Commit, leaves every file
// that was there as it was and no temporary file.
class TWholeFileSet {
public:
    TWholeFileSet() = default;
    ~TWholeFileSet();
    TWholeFileSet(const TWholeFileSet&) = delete;
    TWholeFileSet& operator=(const TWholeFileSet&) = delete;

    // Bytes as the whole of FileName once the set is committed.
    void Add(const QString& FileName, const QByteArray& Bytes);
    // FileName gone once every added file is in place.
    void Remove(const QString& FileName);
    void Commit();

private:
    struct TEntry {
        QString Name;
        QString Temporary; // empty once the file has its name
    };
    std::vector<TEntry> FEntries;
    std::vector<QString> FRemoved;
};

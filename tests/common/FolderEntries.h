#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

// What a folder holds, hidden entries included, in name order: "name/" for a folder, "name=PNG"
// for a PNG file (by its signature), "name=bytes" for any other file. Temporary files left
// behind show up as entries of their own.
inline QStringList FolderEntries(const QString& Path) {
    QStringList Entries;
    const QDir Folder(Path);
    for (const QFileInfo& Entry : Folder.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (Entry.isDir()) {
            Entries << Entry.fileName() + QLatin1Char('/');
            continue;
        }
        QFile File(Entry.filePath());
        const QByteArray Bytes = File.open(QIODevice::ReadOnly) ? File.readAll() : "?";
        Entries << Entry.fileName() + QLatin1Char('=') +
                       (Bytes.startsWith("\x89PNG\r\n\x1a\n") ? QStringLiteral("PNG")
                                                              : QString::fromLatin1(Bytes));
    }
    return Entries;
}

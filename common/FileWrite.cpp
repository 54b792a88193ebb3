#include "common/FileWrite.h"

#include "common/Messages.h"
#include "common/TException.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

#include <cerrno>
#include <unistd.h>

namespace fs = std::filesystem;

void OpenToWrite(QFileDevice& File) {
    if (!File.open(QIODevice::WriteOnly))
        Raise(Msg::CannotCreateFile, {QFileInfo(File.fileName()).absoluteFilePath().toStdString(),
                                      File.errorString().toStdString()});
}

void WriteWholeFile(const QString& FileName, const QByteArray& Bytes) {
    QSaveFile File(FileName);
    OpenToWrite(File);
    if (File.write(Bytes) != Bytes.size() || !File.commit()) {
        File.cancelWriting();
        Raise(Msg::StreamWriteError);
    }
}

namespace {

std::string Absolute(const QString& FileName) {
    return QFileInfo(FileName).absoluteFilePath().toStdString();
}

fs::path PathOf(const QString& FileName) {
    return fs::path(QFile::encodeName(FileName).toStdString());
}

// Whether anything has Name, a link that leads nowhere included.
bool Taken(const QString& Name) {
    std::error_code Error;
    return fs::exists(fs::symlink_status(PathOf(Name), Error));
}

// Opens File, for writing, under a name beside Name that nothing had: hidden, and Name's with
// a random ending.
void OpenUnused(QFile& File, const QString& Name) {
    const QFileInfo Info(Name);
    for (;;) {
        File.setFileName(Info.dir().filePath(
            QStringLiteral(".%1.%2")
                .arg(Info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        if (File.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        if (!File.exists())
            Raise(Msg::CannotCreateFile, {Absolute(Name), File.errorString().toStdString()});
    }
}

// Name's file kept under a new name, to be put back if the set fails: as a second link while
// Name stays in place, or, with Move or where the file system has no links, moved there.
QString KeepAside(const QString& Name, bool Move) {
    QFile Aside;
    OpenUnused(Aside, Name);
    Aside.close();
    const fs::path AsidePath = PathOf(Aside.fileName());
    std::error_code Error;
    if (!Move) {
        fs::remove(AsidePath, Error);
        fs::create_hard_link(PathOf(Name), AsidePath, Error);
        if (!Error)
            return Aside.fileName();
    }
    fs::rename(PathOf(Name), AsidePath, Error);
    if (Error) {
        Aside.remove();
        Raise(Move ? Msg::CannotRemoveFile : Msg::CannotCreateFile,
              {Absolute(Name), Error.message()});
    }
    return Aside.fileName();
}

} // namespace

void RequireFileName(const QString& FileName) {
    if (QFileInfo(FileName).isDir())
        Raise(Msg::CannotCreateFile, {Absolute(FileName), std::generic_category().message(EISDIR)});
}

TWholeFileSet::~TWholeFileSet() {
    for (const TEntry& Entry : FEntries)
        if (!Entry.Temporary.isEmpty())
            QFile::remove(Entry.Temporary);
}

void TWholeFileSet::Add(const QString& FileName, const QByteArray& Bytes) {
    QFile File;
    OpenUnused(File, FileName);
    FEntries.push_back({FileName, File.fileName()});
    // A file replaced keeps its permissions, as with WriteWholeFile.
    if (Taken(FileName))
        File.setPermissions(QFile::permissions(FileName));
    // On disk before it takes the name, so that a crash cannot leave a name on a partial file.
    if (File.write(Bytes) != Bytes.size() || !File.flush() || ::fsync(File.handle()) != 0)
        Raise(Msg::CannotWriteFile,
              {Absolute(FileName), File.error() != QFileDevice::NoError
                                       ? File.errorString().toStdString()
                                       : std::generic_category().message(errno)});
}

void TWholeFileSet::Remove(const QString& FileName) {
    FRemoved.push_back(FileName);
}

void TWholeFileSet::Commit() {
    // Each step taken, with the way back: the file kept aside for the name, or none when the
    // name was free.
    struct TStep {
        QString Name;
        QString Aside;
    };
    std::vector<TStep> Steps;
    Steps.reserve(FEntries.size() + FRemoved.size());
    try {
        for (TEntry& Entry : FEntries) {
            RequireFileName(Entry.Name); // a folder made since Add is not moved aside
            const bool Replaces = Taken(Entry.Name);
            if (Replaces)
                Steps.push_back({Entry.Name, KeepAside(Entry.Name, false)});
            std::error_code Error;
            fs::rename(PathOf(Entry.Temporary), PathOf(Entry.Name), Error);
            if (Error)
                Raise(Msg::CannotCreateFile, {Absolute(Entry.Name), Error.message()});
            Entry.Temporary.clear();
            if (!Replaces)
                Steps.push_back({Entry.Name, {}});
        }
        for (const QString& Name : FRemoved)
            Steps.push_back({Name, KeepAside(Name, true)});
    } catch (...) {
        for (auto Step = Steps.rbegin(); Step != Steps.rend(); ++Step) {
            std::error_code Error;
            if (Step->Aside.isEmpty())
                fs::remove(PathOf(Step->Name), Error);
            else
                fs::rename(PathOf(Step->Aside), PathOf(Step->Name), Error);
        }
        throw;
    }
    for (const TStep& Step : Steps)
        if (!Step.Aside.isEmpty())
            QFile::remove(Step.Aside);
}

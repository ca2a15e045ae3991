#include "FuzzSupport.h"

#include "catalogue/CatalogueFiles.h"
#include "offer/EngineContext.h"
#include "substructure/SubstructureDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// In memory where the system offers a folder there: a file rewritten on a disk is flushed when
// it is closed (and the settings store syncs every write), which costs more than the readers.
QString TemporaryParent() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}

// Made in this order and destroyed in the reverse one: the context may still touch its
// folder (the settings file) while it goes.
struct TFuzzProcess {
    QTemporaryDir Folder{TemporaryParent() + QStringLiteral("/tarv-fuzz-XXXXXX")};
    TQuietMessages Messages;
    std::unique_ptr<TEngineContext> Context;

    TFuzzProcess() {
        FuzzCheck(Folder.isValid(), "no temporary folder");
        Context = std::make_unique<TEngineContext>(&Messages);
        TAppSettings& settings = Context->Settings;
        settings.SetDataFolder(Folder.path());
        // The first start copies the shipped sample data into the empty data folder.
        settings.WorkOutFolders();
        TQuietReporter reporter;
        LoadProducts(Context->Catalogue, settings.Folders().ProductPath, reporter);
        FuzzCheck(Context->Catalogue.GroupCount() > 0, "the sample catalogue was not found");
        Context->Images.SetImagePath(settings.Folders().ImagePath);
        PresetLayingDefaults(*Context, settings.General().DefaultProduct);
        InitSubstructureDefaults(*Context, settings.General());
    }
};

TFuzzProcess& Process() {
    static TFuzzProcess process;
    return process;
}

} // namespace

TEngineContext& FuzzContext() {
    return *Process().Context;
}

QString FuzzScratchFolder(const char* Target) {
    const QString folder =
        Process().Folder.filePath(QStringLiteral("scratch/") + QLatin1String(Target)) + u'/';
    if (!QDir(folder).exists()) FuzzCheck(QDir().mkpath(folder), "cannot make a scratch folder");
    return folder;
}

QByteArray FuzzBytes(const std::uint8_t* Data, std::size_t Size) {
    return QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
}

void FuzzWriteFile(const QString& Path, const QByteArray& Bytes) {
    QFile file(Path);
    FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write a scratch file");
    FuzzCheck(file.write(Bytes) == Bytes.size(), "cannot write a scratch file");
}

void FuzzCheck(bool Condition, const char* Message) {
    if (Condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", Message);
    std::abort();
}

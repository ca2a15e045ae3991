#pragma once
// What the fuzz targets share: one engine context per process, started as tarv-cli starts
// over a temporary data folder that holds the shipped sample data (in /dev/shm where there is
// one), and sinks that swallow what the readers report. Nothing is written outside that folder.

#include "catalogue/CatalogueReporter.h"
#include "platform/MessageSink.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

class TEngineContext;

// Messages a reader shows the user; a fuzz run has no use for them.
class TQuietMessages : public IMessageSink {
public:
    void ShowError(const QString&) override {}
};

// Reports every catalogue error and ignores each failed line, as tarv-cli does, silently.
class TQuietReporter : public TCatalogueReporter {
public:
    void ShowError(const TCatalogueError&) override { ++Errors; }
    TErrorAnswer AskAbortIgnore(const TCatalogueError&) override {
        ++Errors;
        return TErrorAnswer::Ignore;
    }
    int Errors = 0;
};

// The context of this process, made on first use: folders worked out over the temporary data
// folder, the sample catalogue loaded, the layout prototypes and laying defaults preset. Its
// messages go nowhere.
TEngineContext& FuzzContext();

// A folder of its own for a target's files, inside the temporary data folder; made on first
// use, with "/" at the end.
QString FuzzScratchFolder(const char* Target);

QByteArray FuzzBytes(const std::uint8_t* Data, std::size_t Size);

// Replaces the file with the bytes; aborts when it cannot, as the run would test nothing.
void FuzzWriteFile(const QString& Path, const QByteArray& Bytes);

// A property every input must keep, checked beyond the sanitizers: aborts with the message,
// so that libFuzzer keeps the input as a crash.
void FuzzCheck(bool Condition, const char* Message);

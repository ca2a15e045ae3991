#pragma once
// Names that are no regular files, for the readers that must refuse them without waiting: a
// named pipe (FIFO) whose writer waits for a reader, and a link to an endless device.
//
// The pipe's writer runs on a thread of its own and sends its bytes as soon as a reader opens
// the pipe, then closes it: a reader that wrongly opens the pipe gets those bytes and an end
// instead of waiting for ever, so the case fails rather than hangs. A reader that refuses the
// pipe never opens it; the writer is let go when the pipe object goes.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class TFeedingFifo {
public:
    TFeedingFifo(const QString& Path, const QByteArray& Bytes) : fPath(QFile::encodeName(Path)) {
        fMade = ::mkfifo(fPath.constData(), 0600) == 0;
        if (!fMade) return;
        fWriter = std::thread([path = fPath, Bytes] {
            // A reader that stops early must not end the test with SIGPIPE.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return;
            qsizetype sent = 0;
            while (sent < Bytes.size()) {
                const ssize_t n =
                    ::write(fd, Bytes.constData() + sent, size_t(Bytes.size() - sent));
                if (n <= 0) break;
                sent += qsizetype(n);
            }
            ::close(fd);
        });
    }
    ~TFeedingFifo() {
        if (!fWriter.joinable()) return;
        // A reader of our own lets a writer still waiting for one go on and end.
        const int fd = ::open(fPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        fWriter.join();
        if (fd >= 0) ::close(fd);
    }
    TFeedingFifo(const TFeedingFifo&) = delete;
    TFeedingFifo& operator=(const TFeedingFifo&) = delete;

    bool IsValid() const { return fMade; }

private:
    QByteArray fPath;
    bool fMade = false;
    std::thread fWriter;
};

// A link to /dev/zero, which never ends and announces no size; false when it cannot be made.
inline bool LinkToEndlessDevice(const QString& Path) {
    return QFileInfo::exists(QStringLiteral("/dev/zero")) &&
           QFile::link(QStringLiteral("/dev/zero"), Path);
}

// What ReadFileBounded says of a pipe and of a device.
inline QString PipeRefusedText() {
    return QStringLiteral("Der Name bezeichnet eine Pipe (FIFO), keine gewöhnliche Datei.");
}
inline QString DeviceRefusedText() {
    return QStringLiteral("Der Name bezeichnet ein Gerät, keine gewöhnliche Datei.");
}

// A reader meets at Path first a pipe holding PipeBytes, then a link to an endless device;
// Refused(reason) checks what it made of each, given the reason it must name. The link stays.
template <class TRefused>
void ExpectRefusedAsPipeAndDevice(const QString& Path, const QByteArray& PipeBytes,
                                  TRefused Refused) {
    {
        SCOPED_TRACE("pipe");
        TFeedingFifo fifo(Path, PipeBytes);
        ASSERT_TRUE(fifo.IsValid());
        Refused(PipeRefusedText());
    }
    ASSERT_TRUE(QFile::remove(Path));
    SCOPED_TRACE("device");
    ASSERT_TRUE(LinkToEndlessDevice(Path));
    Refused(DeviceRefusedText());
}

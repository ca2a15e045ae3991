#pragma once
// Bytes written through a TWriter, for record tests.

#include "platform/ValueStream.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

inline QByteArray Written(const std::function<void(TWriter&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        TWriter writer(buffer);
        write(writer);
        writer.FlushBuffer();
    }
    return bytes;
}

// Little-endian bytes of a double, independent of the writer.
inline QByteArray RawDouble(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<char>(bits >> (8 * i));
    return b;
}

// Reads a whole record into the target, which must take every byte; returns the name of the
// first value the record replaced by its built-in one (TReader::NoteReplacedValue), empty when
// none.
template <class T>
QString ReadRecordFrom(const QByteArray& Bytes, T& Target) {
    QByteArray data = Bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    Target.ReadData(reader);
    EXPECT_TRUE(reader.AtEnd()) << reader.BytesLeft() << " bytes left";
    return reader.FirstReplacedValue();
}

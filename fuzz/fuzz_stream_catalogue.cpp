// The older stream catalogue format (read only). A file read in full is saved in the text
// format; that text must read in full with the same articles. Written back in the stream
// format, the articles must read again and write the same bytes.

#include "FuzzSupport.h"

#include "catalogue/CatalogueFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QString path = QStringLiteral("FUZZ.DAT");
    TQuietReporter reporter;
    TCatalogue catalogue;
    const int index = catalogue.AppendProductFile(path);
    if (!ReadStreamCatalogue(catalogue, FuzzBytes(Data, Size), index, path, reporter)) return 0;

    TCatalogue text;
    const int textIndex = text.AppendProductFile(path);
    FuzzCheck(
        ReadTextCatalogue(text, WriteTextCatalogue(catalogue, index), textIndex, path, reporter),
        "a stream catalogue saved as text does not read in full");
    FuzzCheck(text.ProductCount() == catalogue.ProductCount(),
              "a stream catalogue saved as text reads with other articles");

    const QByteArray stream = WriteStreamCatalogue(catalogue, index);
    TCatalogue again;
    const int againIndex = again.AppendProductFile(path);
    FuzzCheck(ReadStreamCatalogue(again, stream, againIndex, path, reporter),
              "a written stream catalogue does not read in full");
    FuzzCheck(WriteStreamCatalogue(again, againIndex) == stream,
              "a written stream catalogue changes when read and written again");
    return 0;
}

// A catalogue file, loaded as the program loads its catalogue folder (text or stream format
// by its first bytes). A file the program may save must, as saved, read in full again with
// the same articles and save to the same bytes.

#include "FuzzSupport.h"

#include "catalogue/CatalogueFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const QString folder = FuzzScratchFolder("catalogue_file");
    FuzzWriteFile(folder + QStringLiteral("FUZZ.DAT"), FuzzBytes(Data, Size));

    TQuietReporter reporter;
    TCatalogue catalogue;
    LoadProducts(catalogue, folder, reporter);
    const int index = catalogue.ProductFileIndex(QStringLiteral("FUZZ.DAT"));
    FuzzCheck(index >= 0, "the catalogue file is not listed");
    if (!catalogue.ProductFile(index).Writable) return 0;

    const QByteArray written = WriteTextCatalogue(catalogue, index);
    TCatalogue again;
    const int againIndex = again.AppendProductFile(QStringLiteral("FUZZ.DAT"));
    TQuietReporter againReporter;
    FuzzCheck(ReadTextCatalogue(again, written, againIndex, folder, againReporter),
              "a saved catalogue file does not read in full");
    FuzzCheck(again.ProductCount() == catalogue.ProductCount(),
              "a saved catalogue file reads with other articles");
    FuzzCheck(WriteTextCatalogue(again, againIndex) == written,
              "a saved catalogue file changes when read and saved again");
    return 0;
}

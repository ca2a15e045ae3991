// Catalogue files in the older stream format: merged into the catalogue, the first article of
// a number kept, and saved as text to the same articles.

#include "CatalogueFolder.h"

#include "catalogue/CatalogueJson.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <utility>

// Three stream files are read in name order A, B, C. Every article in B and C whose number was
// already read is reported and left out. Of C's three articles only "Anderes-eigen" is new, so the
// catalogue keeps A's three articles plus that one, four in all.
TEST_F(CatalogueFolder, InStreamFilesTheFirstArticleOfANumberWinsAndNoneIsLost) {
    // Each call builds one stream file whose group holds a panel with the given number and price,
    // a batten numbered number plus "-L" and a batten named after the group plus "-eigen". Two
    // calls with the same group and number therefore collide on all three article numbers.
    const auto stream = [](const char* group, const char* number, double price) {
        return StreamOf([=](TCatalogue& c) {
            TProductGroup& g = GroupNamed(c, QLatin1String(group));
            g.InfoText1.SetText(QLatin1String(group) + QStringLiteral(" info"));
            AddArticle(g, ptPaneel, QLatin1String(number)).Preis[0] = price;
            AddArticle(g, ptLatte, QLatin1String(number) + QStringLiteral("-L"));
            AddArticle(g, ptLatte, QLatin1String(group) + QStringLiteral("-eigen"));
        });
    };
    // The prices 1, 2 and 3 differ, so the price of article 7 after loading shows whose article
    // was kept.
    const QByteArray files[] = {stream("Holz", "7", 1), stream("Holz", "7", 2),
                                stream("Anderes", "7", 3)};
    Write(QStringLiteral("A.DAT"), files[0]);
    Write(QStringLiteral("B.DAT"), files[1]); // same group: merged behind
    Write(QStringLiteral("C.DAT"), files[2]); // new group: after the first
    Load();
    // The later articles of a number are named, each with its file; the text format, in which
    // the later line of a number wins, could not hold them beside the first.
    const std::pair<const char*, const char*> leftOut[] = {{"B.DAT", "7"},
                                                           {"B.DAT", "7-L"},
                                                           {"B.DAT", "Holz-eigen"},
                                                           {"C.DAT", "7"},
                                                           {"C.DAT", "7-L"}};
    // Errors are compared by position, which also fixes their order: file by file, and within a
    // file in the stream's article order.
    ASSERT_EQ(fReporter.Errors.size(), std::size(leftOut));
    for (std::size_t i = 0; i < std::size(leftOut); ++i) {
        const TCatalogueError& error = fReporter.Errors[i];
        EXPECT_EQ(error.Kind, TCatalogueErrorKind::LoadFailed);
        EXPECT_EQ(error.Path, Path(QLatin1String(leftOut[i].first)));
        EXPECT_EQ(error.Detail,
                  QStringLiteral("Artikel %1: Die Artikelnummer ist schon vergeben; es gilt der "
                                 "zuerst gelesene Artikel.")
                      .arg(QLatin1String(leftOut[i].second)));
    }
    // Holz from A and B ends up as one group, and Anderes is the second.
    ASSERT_EQ(fCatalogue.GroupCount(), 2);
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("7"))->Preis[0], 1);
    // FileListIndex 0 ties the kept articles to A.DAT, the file that Save rewrites.
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("7"))->FileListIndex, 0);
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("7-L"))->FileListIndex, 0);
    EXPECT_EQ(fCatalogue.Group(0)->Products.Count(), 3);
    EXPECT_EQ(fCatalogue.Group(1)->Name().Text(), QStringLiteral("Anderes"));
    EXPECT_EQ(fCatalogue.Group(1)->InfoText1.Text(), QStringLiteral("Anderes info"));
    EXPECT_EQ(fCatalogue.Group(1)->Products.Count(), 1);
    EXPECT_EQ(fCatalogue.ProductCount(), 4);
    // Every article's group pointer must refer to the group that holds it, including the article
    // taken from C.DAT into the second group.
    for (const auto& group : fCatalogue.ProductGroups())
        for (const auto& product : group->Products.Items())
            EXPECT_EQ(product->ProductGroup, group.get());
    // B.DAT and C.DAT had articles left out, so they are marked not writable and Save must not
    // replace them from the catalogue.
    EXPECT_TRUE(fCatalogue.ProductFile(0).Writable);
    EXPECT_FALSE(fCatalogue.ProductFile(1).Writable);
    EXPECT_FALSE(fCatalogue.ProductFile(2).Writable);

    // Saving writes the first file as text and leaves the others as they are: none is lost.
    fReporter.Errors.clear();
    // There is one SaveSkipped per file that is not writable, so two here.
    Save();
    EXPECT_EQ(Kinds(fReporter),
              (std::vector{TCatalogueErrorKind::SaveSkipped, TCatalogueErrorKind::SaveSkipped}));
    const QByteArray text = ReadBytes(Path(QStringLiteral("A.DAT")));
    // Each text line starts after a CRLF with number, group and a type code. A panel is written as
    // PL and a batten as LA, and the price 1 appears as "1,00".
    EXPECT_TRUE(text.contains("\r\n7;Holz;PL;")) << text.constData();
    EXPECT_TRUE(text.contains(";1,00;"));
    EXPECT_TRUE(text.contains("\r\n7-L;Holz;LA;"));
    // The skipped files must match the bytes first written, byte for byte.
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("B.DAT"))), files[1]);
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("C.DAT"))), files[2]);
}

// A stream file may hold articles the text format cannot: without a number or a name (a text
// line without them is skipped) or with a number taken already (the later text line wins).
// They are named with the file and left out, so that the catalogue saved as text reads back
// with the same articles, and the file is left as it is.
TEST_F(CatalogueFolder, StreamArticlesTheTextFormatCannotHoldAreNamedAndLeftInTheirFile) {
    struct TCase {
        const char* Name;
        std::function<void(TCatalogue&)> Fill; // besides the article "GUT" in group "G"
        const char* Detail;
    };
    // Besides GUT, each case adds one article that the text format cannot hold, so each case
    // yields exactly one error.
    const TCase cases[] = {
        {"number twice in one group",
         [](TCatalogue& c) {
             AddArticle(GroupNamed(c, QStringLiteral("G")), ptPaneel, QStringLiteral("GUT"));
         },
         "Artikel GUT: Die Artikelnummer ist schon vergeben; es gilt der zuerst gelesene "
         "Artikel."},
        {"number twice in two groups",
         [](TCatalogue& c) {
             AddArticle(GroupNamed(c, QStringLiteral("H")), ptLatte, QStringLiteral("GUT"));
         },
         "Artikel GUT: Die Artikelnummer ist schon vergeben; es gilt der zuerst gelesene "
         "Artikel."},
        {"no number",
         [](TCatalogue& c) {
             // With an empty number the detail names the article by its name in German quotation
             // marks. With neither number nor name it uses the fixed sentence of the last case.
             AddArticle(GroupNamed(c, QStringLiteral("G")), ptPaneel, QString(),
                        QStringLiteral("Namenlos"));
         },
         "Artikel \u201ENamenlos\u201C: Die Artikelnummer ist leer."},
        {"no name",
         [](TCatalogue& c) {
             AddArticle(GroupNamed(c, QStringLiteral("G")), ptPaneel, QStringLiteral("X"),
                        QString());
         },
         "Artikel X: Der Artikelname ist leer."},
        {"neither",
         [](TCatalogue& c) {
             AddArticle(GroupNamed(c, QStringLiteral("G")), ptPaneel, QString(), QString());
         },
         "Ein Artikel ohne Nummer und Namen: Die Artikelnummer ist leer."},
    };
    // Each case gets its own temporary folder, catalogue and reporter, so nothing carries over
    // between cases.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("ALT.DAT"));
        const QByteArray bytes = StreamOf([&](TCatalogue& source) {
            AddArticle(GroupNamed(source, QStringLiteral("G")), ptPaneel, QStringLiteral("GUT"),
                       QStringLiteral("Gute Diele"));
            c.Fill(source);
        });
        ASSERT_TRUE(WriteBytes(path, bytes));
        TCatalogue catalogue;
        TRecordingReporter reporter;
        LoadProducts(catalogue, folder.path(), reporter);
        ASSERT_EQ(Kinds(reporter), std::vector{TCatalogueErrorKind::LoadFailed});
        // The error text joins a heading, the full file path and the detail, separated by carriage
        // returns.
        EXPECT_EQ(reporter.Errors[0].Text, QStringLiteral("Fehler beim Laden der Produkte.\r") +
                                               path + u'\r' + QString::fromUtf8(c.Detail));
        EXPECT_EQ(catalogue.ProductCount(), 1);
        EXPECT_EQ(catalogue.FindProduct(QStringLiteral("GUT"))->Name.Text(),
                  QStringLiteral("Gute Diele"));
        // An article was left out, so the file is not writable.
        EXPECT_FALSE(catalogue.ProductFile(0).Writable);

        // What was taken reads back from text as it is.
        TCatalogue text;
        const int index = text.AppendProductFile(QStringLiteral("ALT.DAT"));
        // File 0 of the loaded catalogue is written as text and read back into a fresh catalogue
        // under the same path, and the read must succeed.
        EXPECT_TRUE(
            ReadTextCatalogue(text, WriteTextCatalogue(catalogue, 0), index, path, reporter));
        // (A group whose articles were all left out stays empty; no file holds it.)
        const auto articles = [](const TCatalogue& read) {
            // The articles of every group are flattened into one array in group order. Two
            // catalogues then compare equal when they hold the same articles in the same order,
            // whatever their groups.
            QJsonArray all;
            for (const QJsonValue group : CatalogueToJson(read, TCurrency{}, {})
                                              .value(QStringLiteral("ProductGroups"))
                                              .toArray())
                for (const QJsonValue article :
                     group.toObject().value(QStringLiteral("Products")).toArray())
                    all.append(article);
            return all;
        };
        EXPECT_EQ(articles(text), articles(catalogue));

        reporter.Errors.clear();
        // Save skips the file and leaves its bytes as they were.
        SaveProducts(catalogue, folder.path(), reporter);
        EXPECT_EQ(Kinds(reporter), std::vector{TCatalogueErrorKind::SaveSkipped});
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

// Every listed type code gets one article with prices, colour, multiplier and cross connector set.
// The JSON comparison therefore covers all of these fields across the round trip from stream to
// text and back.
TEST_F(CatalogueFolder, AStreamFileRewrittenAsTextLoadsToTheSameArticles) {
    Write(QStringLiteral("ALT.DAT"), StreamOf([](TCatalogue& c) {
              TProductGroup& g = GroupNamed(c, QStringLiteral("Alles"));
              g.ImageFileName.SetText(QStringLiteral("alles.jpg"));
              for (const std::int32_t typ : {0, 1, 2, 3, 10, 11, 20, 21, 30, 40, 50}) {
                  // Each article is numbered T plus its type code, for example T10.
                  TProduct& p = AddArticle(g, typ, QStringLiteral("T%1").arg(typ));
                  p.Preis = {1.5, 2.25, 3};
                  // The red part follows the type code, so each article's colour differs.
                  p.Color = RGBColor(typ, 2, 3);
                  p.Multiplikator = 2;
                  p.Kreuzverbinder.SetText(QStringLiteral("X"));
              }
          }));
    Load();
    ASSERT_TRUE(fReporter.Errors.empty());
    ASSERT_GT(QFileInfo(Path(QStringLiteral("ALT.DAT"))).size(), 81);
    // The snapshot is taken before saving, because Save replaces the stream file with text.
    const QJsonObject fromStream = CatalogueToJson(fCatalogue, TCurrency{}, {});
    Save();
    // A file starting with the "ArtikelNr;" header shows that Save wrote text instead of keeping
    // the stream.
    EXPECT_TRUE(ReadBytes(Path(QStringLiteral("ALT.DAT"))).startsWith("ArtikelNr;"));
    TCatalogue reloaded;
    // A fresh catalogue loaded from disk sees only the text file.
    LoadProducts(reloaded, fDir.path(), fReporter);
    EXPECT_TRUE(fReporter.Errors.empty());
    EXPECT_EQ(CatalogueToJson(reloaded, TCurrency{}, {}), fromStream);
}

TEST_F(CatalogueFolder, SeparatorsFromStreamTextsNeverReachALine) {
    // A stream written elsewhere, with ";" and line breaks inside the raw text blocks.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The three raw blocks are read as the group name, the first info text and the image file
        // name, as the checks at the end show.
        TWriter w(buffer);
        w.WriteListBegin();
        w.WriteInteger(0);
        w.WriteShortStringBlock("Holz;WPC", 50);
        w.WriteShortStringBlock("Zeile 1\r\nZeile 2", 80);
        w.WriteShortStringBlock("g;.jpg", 30);
        w.WriteInteger(0);
        w.WriteListBegin();
        w.WriteString(QStringLiteral("TProduct"));
        // The article is serialised into its own buffer so its bytes can be edited before they go
        // into the stream.
        TProduct p;
        p.ArtikelNr.SetText(QStringLiteral("1"));
        QByteArray record;
        {
            QBuffer recordBuffer(&record);
            recordBuffer.open(QIODevice::WriteOnly);
            TWriter rw(recordBuffer);
            p.WriteData(rw);
            rw.FlushBuffer();
        }
        // Both texts are 23 characters long, so the record keeps its length and layout while
        // gaining a ";" and a line break.
        record.replace(QByteArray("Neuer Artikel ohne Name"),
                       QByteArray("Neuer;Artikel\nohne Name"));
        // The edited record is written raw after the class name.
        w.Write(record.constData(), record.size());
        // These calls close the product list and then the group list.
        w.WriteListEnd();
        w.WriteListEnd();
        w.FlushBuffer();
    }
    Write(QStringLiteral("ALT.DAT"), bytes);
    Load();
    ASSERT_TRUE(fReporter.Errors.empty()) << qPrintable(ErrorLines(fReporter.Errors[0]));
    // A ";" read from a stream text becomes ",".
    EXPECT_EQ(fCatalogue.Group(0)->Name().Text(), QStringLiteral("Holz,WPC"));
    // In the name, ";" became "," and the line break became a space.
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("1"))->Name.Text(),
              QStringLiteral("Neuer,Artikel ohne Name"));
    Save();
    TCatalogue reloaded;
    LoadProducts(reloaded, fDir.path(), fReporter);
    EXPECT_TRUE(fReporter.Errors.empty());
    EXPECT_EQ(reloaded.ProductCount(), 1);
    // The CRLF pair became two spaces, one per character, so no line break reaches the text file.
    EXPECT_EQ(reloaded.Group(0)->InfoText1.Text(), QStringLiteral("Zeile 1  Zeile 2"));
    // The ";" in the image file name is likewise replaced by ",".
    EXPECT_EQ(reloaded.Group(0)->ImageFileName.Text(), QStringLiteral("g,.jpg"));
}

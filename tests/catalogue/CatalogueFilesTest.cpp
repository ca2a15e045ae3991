// Loading a folder of catalogue files, merging them, and writing them back.

#include "CatalogueFolder.h"

#include "catalogue/CatalogueFiles.h"
#include "catalogue/CatalogueJson.h"
#include "platform/Cp1252.h"

#include "support/NonRegularFiles.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// ---------------------------------------------------------------------------------------------
// Loading and merging

TEST_F(CatalogueFolder, AnEmptyFolderGivesAnEmptyCatalogueWithUserDat) {
    // notes.txt has no .DAT suffix and ALT.DAT is a folder, so neither is loaded and nothing is
    // reported. USER.DAT is still listed even though no such file exists.
    Write(QStringLiteral("notes.txt"), "x");
    QDir(fDir.path()).mkdir(QStringLiteral("ALT.DAT")); // a folder, not a file
    Load();
    EXPECT_EQ(fCatalogue.GroupCount(), 0);
    EXPECT_EQ(fCatalogue.ProductFileNames(), QStringList{QStringLiteral("USER.DAT")});
    EXPECT_TRUE(fReporter.Errors.empty());
}

TEST_F(CatalogueFolder, InTextFilesTheLastLineOfANumberWinsAcrossFiles) {
    // A.DAT holds article 2 twice, and B.DAT repeats article 1. In each case the later line
    // replaces the earlier one, and its group replaces the earlier group.
    Write(QStringLiteral("A.DAT"),
          CatalogueBytes({Line("1", "Erste"), Line("2", "Erste"), Line("2", "Zweite")}));
    Write(QStringLiteral("b.dat"), CatalogueBytes({Line("1", "Dritte")}));
    Load();
    EXPECT_TRUE(fReporter.Errors.empty());
    // File names are listed upper-cased in load order, with USER.DAT appended at the end.
    EXPECT_EQ(fCatalogue.ProductFileNames(),
              (QStringList{QStringLiteral("A.DAT"), QStringLiteral("B.DAT"),
                           QStringLiteral("USER.DAT")}));
    // Four article lines leave two distinct numbers.
    EXPECT_EQ(fCatalogue.ProductCount(), 2);
    EXPECT_EQ(fCatalogue.FindProductGroup(QStringLiteral("1"))->Name().Text(),
              QStringLiteral("Dritte"));
    // Article 1 now belongs to the second file in the list, B.DAT.
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("1"))->FileListIndex, 1);
    EXPECT_EQ(fCatalogue.FindProductGroup(QStringLiteral("2"))->Name().Text(),
              QStringLiteral("Zweite"));
    // The groups stay in load order even when they lost their articles.
    EXPECT_EQ(fCatalogue.Group(0)->Name().Text(), QStringLiteral("Erste"));
    EXPECT_TRUE(fCatalogue.Group(0)->Products.IsEmpty());
}

TEST_F(CatalogueFolder, AFailedLineNeverDeletesTheGoodArticleOfItsNumber) {
    Write(QStringLiteral("A.DAT"), CatalogueBytes({Line("100", "Gut")}));
    Write(QStringLiteral("B.DAT"),
          CatalogueBytes({Line(
              "100", "Schlecht",
              "6;kaputt;0,00;0,0;0,0;10,00;1,00;2;0,0;;;;;0;clWhite;0;;;0,00;0,00;0;0;0;1;;;;")}));
    Load();
    ASSERT_EQ(fReporter.Errors.size(), 1u);
    const TCatalogueError& error = fReporter.Errors[0];
    EXPECT_EQ(error.Kind, TCatalogueErrorKind::LineFailed);
    EXPECT_EQ(error.Line, 2);
    EXPECT_EQ(error.Text, QStringLiteral("Fehler in Zeile 2: von Produktdatei: \r") +
                              Path(QStringLiteral("B.DAT")));
    const TProduct* survivor = fCatalogue.FindProduct(QStringLiteral("100"));
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->ProductGroup->Name().Text(), QStringLiteral("Gut"));
    // The failed line did not create its group either.
    EXPECT_EQ(fCatalogue.FindGroupByName(QStringLiteral("Schlecht")), nullptr);
}

TEST_F(CatalogueFolder, AbortStopsTheFileIgnoreGoesOn) {
    const QByteArray bad = Line("X", "G", "6;?;");
    Write(QStringLiteral("A.DAT"), CatalogueBytes({Line("1"), bad, Line("2"), bad, Line("3")}));
    Write(QStringLiteral("B.DAT"), CatalogueBytes({Line("4")}));

    fReporter.Answers = {TErrorAnswer::Ignore, TErrorAnswer::Abort};
    Load();
    EXPECT_EQ(Kinds(fReporter),
              (std::vector{TCatalogueErrorKind::LineFailed, TCatalogueErrorKind::LineFailed}));
    EXPECT_EQ(fReporter.Errors[0].Line, 3);
    EXPECT_EQ(fReporter.Errors[1].Line, 5);
    EXPECT_NE(fCatalogue.FindProduct(QStringLiteral("2")), nullptr);
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("3")), nullptr); // after the abort
    EXPECT_NE(fCatalogue.FindProduct(QStringLiteral("4")), nullptr); // the next file is read

    fReporter.Errors.clear();
    fReporter.Answers = {TErrorAnswer::Abort};
    Load();
    EXPECT_EQ(fReporter.Errors.size(), 1u);
    EXPECT_NE(fCatalogue.FindProduct(QStringLiteral("1")), nullptr);
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("2")), nullptr);
}

TEST_F(CatalogueFolder, NumbersAndGroupNamesAreCutBeforeTheyAreLookedUp) {
    // Numbers are cut to 25 characters and group names to 50 before they are looked up. Both long
    // lines therefore name the same article and group, and article 2 joins that group: one group
    // and two articles.
    const QByteArray longNumber(30, '9');
    const QByteArray longGroup(60, 'g');
    Write(QStringLiteral("A.DAT"),
          CatalogueBytes({Line(longNumber.constData(), longGroup.constData()),
                          Line(longNumber.constData(), longGroup.constData()),
                          Line("2", longGroup.constData())}));
    Load();
    EXPECT_EQ(fCatalogue.GroupCount(), 1);
    EXPECT_EQ(fCatalogue.ProductCount(), 2);
    EXPECT_EQ(fCatalogue.Group(0)->Name().Text(), QString(50, u'g'));
    EXPECT_NE(fCatalogue.FindProduct(QString(25, u'9')), nullptr);
}

TEST_F(CatalogueFolder, UnusableArticlesAreReportedAndLeftOut) {
    // B's line fails on its width, which the detail names. In the stream file S.DAT the article K
    // with PckEin 0 is refused. The other article in each file loads.
    Write(QStringLiteral("A.DAT"),
          CatalogueBytes(
              {"B;G;PL;Diele;6;400,00;0,00;400,00;0,00;10,00;1,00;1;50,00;;;;;0;clWhite;0;;;"
               "0,00;0,00;0;0;0;1;;;;",
               Line("OK")}));
    Write(QStringLiteral("S.DAT"), StreamOf([](TCatalogue& c) {
              TProductGroup& g = GroupNamed(c, QStringLiteral("G"));
              AddArticle(g, ptKlammer, QStringLiteral("K")).PckEin = 0;
              AddArticle(g, ptKlammer, QStringLiteral("K2"));
          }));
    Load();
    EXPECT_EQ(Kinds(fReporter),
              (std::vector{TCatalogueErrorKind::LineFailed, TCatalogueErrorKind::LoadFailed}));
    EXPECT_TRUE(fReporter.Errors[0].Detail.contains(QStringLiteral("Breite")));
    EXPECT_TRUE(
        fReporter.Errors[1].Text.startsWith(QStringLiteral("Fehler beim Laden der Produkte.\r")));
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("B")), nullptr);
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("K")), nullptr);
    EXPECT_NE(fCatalogue.FindProduct(QStringLiteral("OK")), nullptr);
    EXPECT_NE(fCatalogue.FindProduct(QStringLiteral("K2")), nullptr);
}

TEST_F(CatalogueFolder, ImplausibleNumbersFailTheirLineInTextAndTheirArticleInStreams) {
    const auto board = [](const char* number, const char* length, const char* width,
                          const char* price) {
        return QByteArray(number) + ";G;PL;Diele;6;" + length + ';' + width +
               ";400,00;14,50;10,00;" + price + ";1;50,00;;;;;0;clWhite;0;;;0,00;0,00;0;0;0;1;;;;";
    };
    struct TCase {
        QByteArray Line;
        const char* Detail;
    };
    // Each case breaks one range and names its field in the detail. The messages write the value
    // with a decimal comma, or in E notation for extreme values such as 1E-9 or 1E308.
    const TCase cases[] = {
        {board("DUENN", "400,00", "0,0001", "1,00"),
         "Die Deckungsbreite (VBreite) muß zwischen 0,1 cm und 10000 cm liegen, nicht 0,0001 cm."},
        {board("NANO", "400,00", "0,000000001", "1,00"), "nicht 1E-9 cm"},
        {board("LANG", "100000000,00", "14,50", "1,00"), "Deckungslänge (VLaenge)"},
        {board("BREIT", "400,00", "1E308", "1,00"), "nicht 1E308 cm"},
        {board("GESCHENKT", "400,00", "14,50", "-5,00"), "Der Preis (Preis)"},
    };
    QByteArrayList lines;
    for (const TCase& c : cases)
        lines << c.Line;
    lines << board("GUT", "400,00", "14,50", "1,00");
    Write(QStringLiteral("A.DAT"), CatalogueBytes(lines));
    // The same ranges hold for the records of the older format.
    Write(QStringLiteral("S.DAT"), StreamOf([](TCatalogue& c) {
              TProductGroup& g = GroupNamed(c, QStringLiteral("G"));
              AddArticle(g, ptPaneel, QStringLiteral("S-DUENN")).VBreite = 0.0001;
              AddArticle(g, ptLatte, QStringLiteral("S-LANG")).VLaenge = 1e8;
              AddArticle(g, ptKlammer, QStringLiteral("S-TEUER")).Preis[1] = 1e300;
              AddArticle(g, ptPaneel, QStringLiteral("S-GUT"));
          }));
    Load();
    // Five line errors, plus one for each of the three refused stream articles.
    ASSERT_EQ(fReporter.Errors.size(), std::size(cases) + 3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TCatalogueError& error = fReporter.Errors[i];
        SCOPED_TRACE(cases[i].Line.constData());
        // Case i sits on line i + 2, after the header line and the cases before it.
        const int line = int(i) + 2;
        EXPECT_EQ(error.Kind, TCatalogueErrorKind::LineFailed);
        EXPECT_EQ(error.Line, line);
        EXPECT_EQ(error.Text, QStringLiteral("Fehler in Zeile %1: von Produktdatei: \r").arg(line) +
                                  Path(QStringLiteral("A.DAT")));
        EXPECT_TRUE(error.Detail.contains(QString::fromUtf8(cases[i].Detail)))
            << qPrintable(error.Detail);
        // The refused number, taken as the first field of the line, must not be in the catalogue.
        EXPECT_EQ(fCatalogue.FindProduct(QString::fromLatin1(cases[i].Line.split(';')[0])),
                  nullptr);
    }
    for (std::size_t i = std::size(cases); i < fReporter.Errors.size(); ++i) {
        EXPECT_EQ(fReporter.Errors[i].Kind, TCatalogueErrorKind::LoadFailed);
        EXPECT_TRUE(fReporter.Errors[i].Text.startsWith(
            QStringLiteral("Fehler beim Laden der Produkte.\r") + Path(QStringLiteral("S.DAT"))));
    }
    // The third stream error, at index 5 + 2, belongs to S-TEUER and names its second price,
    // Preis[1].
    EXPECT_TRUE(fReporter.Errors[std::size(cases) + 2].Text.contains(
        QStringLiteral("Artikel S-TEUER: Der zweite Preis (Preis2)")));
    for (const char* refused : {"S-DUENN", "S-LANG", "S-TEUER"})
        EXPECT_EQ(fCatalogue.FindProduct(QLatin1String(refused)), nullptr) << refused;
    EXPECT_NE(fCatalogue.FindProduct(QStringLiteral("GUT")), nullptr);
    EXPECT_NE(fCatalogue.FindProduct(QStringLiteral("S-GUT")), nullptr);
    // Both files failed in part: the next save leaves them as they are.
    EXPECT_FALSE(fCatalogue.ProductFile(0).Writable);
    EXPECT_FALSE(fCatalogue.ProductFile(1).Writable);
}

TEST_F(CatalogueFolder, FilesAreWindows1252UnlessTheyBeginWithAByteOrderMark) {
    // "Maß–Diele" in Windows-1252: "ß–" is DF 96, which is valid UTF-8 by chance.
    const QByteArray name = "Ma\xDF\x96"
                            "Diele";
    // Replaces the default article name "Artikel 1" with the Windows-1252 bytes.
    const QByteArray cp1252 = CatalogueBytes({Line("1").replace("Artikel 1", name)});
    Write(QStringLiteral("A.DAT"), cp1252);
    // UTF-8 without the mark is read as Windows-1252 too, one character per byte.
    Write(QStringLiteral("B.DAT"), CatalogueBytes({Line("2", "Gr\xC3\xB6\xC3\x9F"
                                                             "e")}));
    // With the mark it is UTF-8.
    Write(QStringLiteral("C.DAT"), "\xEF\xBB\xBF" + CatalogueBytes({Line("3", "Gr\xC3\xB6\xC3\x9F"
                                                                              "e")}));
    Load();
    ASSERT_TRUE(fReporter.Errors.empty());
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("1"))->Name.Text(),
              QStringLiteral("Maß–Diele"));
    EXPECT_EQ(fCatalogue.FindProductGroup(QStringLiteral("2"))->Name().Text(),
              QStringLiteral("GrÃ¶ÃŸe"));
    EXPECT_EQ(fCatalogue.FindProductGroup(QStringLiteral("3"))->Name().Text(),
              QStringLiteral("Größe"));
    // Saved unchanged, the file keeps its bytes.
    Save();
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("A.DAT"))), cp1252);

    EXPECT_EQ(DecodeCatalogueText(name), QStringLiteral("Maß–Diele"));
    EXPECT_EQ(DecodeCatalogueText("\xEF\xBB\xBF" + QByteArray("Gr\xF6\xDF"
                                                              "e")),
              QStringLiteral("Größe"))
        << "a mark before bytes that are no UTF-8 leaves Windows-1252";
    // A mark followed by valid UTF-8 is dropped, and the rest is decoded as UTF-8.
    EXPECT_EQ(DecodeCatalogueText("\xEF\xBB\xBF\xE2\x80\x93"), QStringLiteral("–"));
}

// A pipe would hold the loading (and the program's start) for ever, a device never ends: only
// regular files are read, the others named and left alone.
TEST_F(CatalogueFolder, AFileThatIsNoRegularFileIsRefusedByNameAndTheOthersAreRead) {
    Write(QStringLiteral("A.DAT"), CatalogueBytes({Line("1")}));
    const QString name = QStringLiteral("SONDER.DAT");
    // Each call loads into its own catalogue and reporter, so every run starts empty.
    const auto refused = [&](const QString& message) {
        TCatalogue catalogue;
        TRecordingReporter reporter;
        LoadProducts(catalogue, fDir.path(), reporter);
        ASSERT_EQ(Kinds(reporter), std::vector{TCatalogueErrorKind::LoadFailed});
        EXPECT_EQ(reporter.Errors[0].Text, QStringLiteral("Fehler beim Laden der Produkte.\r") +
                                               Path(name) + u'\r' + message);
        EXPECT_NE(catalogue.FindProduct(QStringLiteral("1")), nullptr);
        EXPECT_EQ(catalogue.FindProduct(QStringLiteral("2")), nullptr);
        // The refused file keeps its place in the file list, index 1, between A.DAT and USER.DAT.
        EXPECT_EQ(catalogue.ProductFileNames(),
                  (QStringList{QStringLiteral("A.DAT"), name, QStringLiteral("USER.DAT")}));
        EXPECT_FALSE(catalogue.ProductFile(1).Writable);
        // Saving leaves it alone.
        reporter.Errors.clear();
        SaveProducts(catalogue, fDir.path(), reporter);
        EXPECT_EQ(Kinds(reporter), std::vector{TCatalogueErrorKind::SaveSkipped});
        EXPECT_FALSE(QFileInfo(Path(name)).isFile()) << "replaced by a file";
    };
    ExpectRefusedAsPipeAndDevice(Path(name), CatalogueBytes({Line("2")}), refused);
    EXPECT_TRUE(QFileInfo(Path(name)).isSymLink());
}

TEST_F(CatalogueFolder, TheFormatIsToldByTheFirstBytes) {
    // 81 bytes not starting with the header: text, and the first line is taken as header.
    const QByteArray article = "1;G;SO;Kurz;0;0;0;0;0;1;1;2;0;;;;;0;;;\r\n";
    // Filler, a line end and the article make exactly 81 bytes. Because it lacks the header, the
    // filler line is taken as the header, and the article still loads as text.
    const QByteArray short81 = QByteArray(81 - 2 - article.size(), 'K') + "\r\n" + article;
    ASSERT_EQ(short81.size(), 81);
    EXPECT_TRUE(IsTextCatalogue(short81));
    // One byte more, 82, is no longer taken as text.
    EXPECT_FALSE(IsTextCatalogue(short81 + "x"));
    EXPECT_TRUE(IsTextCatalogue(CatalogueBytes({Line("1"), Line("2")})));
    Write(QStringLiteral("KURZ.DAT"), short81);
    // A byte-order mark in front of a text catalogue.
    Write(QStringLiteral("BOM.DAT"),
          ReadBytes(TestDataFolder() + QStringLiteral("/catalogue/bom/BOM.DAT")));
    // A longer file that is neither: read as a stream, which fails.
    Write(QStringLiteral("KAPUTT.DAT"), QByteArray(100, 'x'));
    Load();
    ASSERT_EQ(Kinds(fReporter), std::vector{TCatalogueErrorKind::LoadFailed});
    EXPECT_TRUE(
        fReporter.Errors[0].Text.startsWith(QStringLiteral("Fehler beim Laden der Produkte.\r") +
                                            Path(QStringLiteral("KAPUTT.DAT")) + u'\r'));
    // B1 comes from the copied BOM.DAT, whose mark makes its texts UTF-8.
    const TProduct* b1 = fCatalogue.FindProduct(QStringLiteral("B1"));
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->InfoText1.Text(), QStringLiteral("Größe geprüft")); // UTF-8 decoded
    EXPECT_EQ(b1->ProductGroup->Name().Text(), QStringLiteral("Wärmebehandelt"));
    EXPECT_EQ(fCatalogue.FindProduct(QStringLiteral("1"))->Name.Text(), QStringLiteral("Kurz"));
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST_F(CatalogueFolder, SavingWritesEachArticleIntoItsOwnFileUnderItsRealName) {
    Write(QStringLiteral("muster.Dat"), CatalogueBytes({Line("1", "A"), Line("2", "B")}));
    Write(QStringLiteral("user.dat"), CatalogueBytes({Line("3", "A")}));
    Load();
    // The list shows upper-cased names, but saving keeps each file's own spelling on disk, as
    // Files() shows below.
    EXPECT_EQ(fCatalogue.ProductFileNames(),
              (QStringList{QStringLiteral("MUSTER.DAT"), QStringLiteral("USER.DAT")}));
    TProductGroup& group = GroupNamed(fCatalogue, QStringLiteral("Neu"));
    // An article without a file index is written nowhere, and the empty group "Leer" is not
    // written either, as the reload shows.
    AddArticle(group, ptPaneel, QStringLiteral("ohne Datei")); // FileListIndex -1
    GroupNamed(fCatalogue, QStringLiteral("Leer"));
    // FileListIndex 1 is USER.DAT, so article 4 is saved into user.dat.
    AddArticle(group, ptSonstiges, QStringLiteral("4")).FileListIndex = 1;
    Save();
    EXPECT_TRUE(fReporter.Errors.empty());
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("muster.Dat"), QStringLiteral("user.dat")}));

    TCatalogue reloaded;
    LoadProducts(reloaded, fDir.path(), fReporter);
    // Articles 1, 2, 3 and 4 come back; "ohne Datei" does not.
    EXPECT_EQ(reloaded.ProductCount(), 4);
    EXPECT_EQ(reloaded.FindProduct(QStringLiteral("ohne Datei")), nullptr);
    EXPECT_EQ(reloaded.FindGroupByName(QStringLiteral("Leer")), nullptr);
    EXPECT_EQ(reloaded.FindProduct(QStringLiteral("4"))->FileListIndex, 1);
    // Groups follow the catalogue order, each file keeps its own articles.
    QByteArray user = ReadBytes(Path(QStringLiteral("user.dat")));
    // The header and two articles, each ended by CRLF, give three line ends.
    EXPECT_EQ(user.count("\r\n"), 3);
    EXPECT_TRUE(user.contains("\r\n3;A;") && user.contains("\r\n4;Neu;"));
    // Only CRLF line ends: no blank line and no bare LF once the CRLFs are removed.
    EXPECT_FALSE(user.contains("\n\n") || user.replace("\r\n", "").contains('\n'));
}

TEST_F(CatalogueFolder, AFileReadOnlyInPartIsLeftUntouched) {
    const QByteArray partial =
        CatalogueBytes({Line("1"), Line("X", "G", "6;kaputt;"), "9;G;ZZ;Neuer Typ;6;"});
    Write(QStringLiteral("TEIL.DAT"), partial);
    Write(QStringLiteral("VOLL.DAT"), CatalogueBytes({Line("2")}));
    Load();
    EXPECT_EQ(fReporter.Errors.size(), 1u);
    fCatalogue.FindProduct(QStringLiteral("1"))->Preis[0] = 99;
    fCatalogue.FindProduct(QStringLiteral("2"))->Preis[0] = 99;
    fReporter.Errors.clear();
    Save();
    // TEIL.DAT keeps its bytes despite article 1's new price and is reported as SaveSkipped, while
    // VOLL.DAT is written with 99,00.
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("TEIL.DAT"))), partial);
    EXPECT_TRUE(ReadBytes(Path(QStringLiteral("VOLL.DAT"))).contains(";99,00;"));
    EXPECT_EQ(Kinds(fReporter), std::vector{TCatalogueErrorKind::SaveSkipped});
    EXPECT_EQ(fReporter.Errors[0].Path, Path(QStringLiteral("TEIL.DAT")));
    EXPECT_TRUE(fReporter.Errors[0].Text.startsWith(
        QStringLiteral("Fehler beim Speichern der Produkte.\r") +
        Path(QStringLiteral("TEIL.DAT"))));
    // No temporary files are left behind.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("TEIL.DAT"), QStringLiteral("USER.DAT"),
                                    QStringLiteral("VOLL.DAT")}));
}

TEST_F(CatalogueFolder, LinesSkippedWithoutAnErrorKeepTheFileWritableAndAreWrittenBack) {
    // Each of these is skipped without an error: an unknown type, no number, no group, no name,
    // and too few fields.
    const QByteArrayList skipped = {
        "9;G;ZZ;Neuer Typ;6;0,00;0,00;0,0;0,0;1,00;1,00;2;", // a newer program's type
        ";G;SO;Ohne Nummer;6;",
        "8;;SO;Ohne Gruppe;6;",
        "7;G;SO;;6;",
        "6;G",
    };
    Write(QStringLiteral("UNBEKANNT.DAT"),
          CatalogueBytes(
              {Line("5"), skipped[0], skipped[1], Line("4"), skipped[2], skipped[3], skipped[4]}));
    Load();
    EXPECT_TRUE(fReporter.Errors.empty());
    EXPECT_TRUE(fCatalogue.ProductFile(0).Writable);
    EXPECT_EQ(fCatalogue.ProductCount(), 2);

    // An edit is saved without a message, and the skipped lines survive it as they were.
    fCatalogue.FindProduct(QStringLiteral("5"))->Preis[0] = 99;
    Save();
    EXPECT_TRUE(fReporter.Errors.empty());
    const QByteArray saved = ReadBytes(Path(QStringLiteral("UNBEKANNT.DAT")));
    EXPECT_TRUE(saved.contains("\r\n5;G;SO;Artikel 5;6;") && saved.contains(";99,00;"));
    EXPECT_TRUE(saved.contains("\r\n4;G;SO;"));
    QByteArray tail;
    for (const QByteArray& line : skipped)
        tail += line + "\r\n";
    // The skipped lines are written back after the articles, at the end of the file and in their
    // original order.
    EXPECT_TRUE(saved.endsWith(tail)) << saved.constData();

    // Read again, they are skipped again, and the next save keeps them once, not twice.
    TCatalogue reloaded;
    LoadProducts(reloaded, fDir.path(), fReporter);
    SaveProducts(reloaded, fDir.path(), fReporter);
    EXPECT_TRUE(fReporter.Errors.empty());
    // A second load and save gives the same bytes, so the skipped lines are not added again.
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("UNBEKANNT.DAT"))), saved);
}

TEST_F(CatalogueFolder, AFileThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
    Write(QStringLiteral("A.DAT"), CatalogueBytes({Line("1")}));
    Load();
    // USER.DAT cannot be replaced: a folder of that name is in the way.
    ASSERT_TRUE(QDir(fDir.path()).mkdir(QStringLiteral("USER.DAT")));
    fCatalogue.FindProduct(QStringLiteral("1"))->Preis[0] = 5;
    Save();
    // Only USER.DAT fails, with SaveFailed; the folder stays, and A.DAT is still written with
    // 5,00.
    ASSERT_EQ(Kinds(fReporter), std::vector{TCatalogueErrorKind::SaveFailed});
    EXPECT_EQ(fReporter.Errors[0].Text, QStringLiteral("Fehler beim Speichern der Produkte.\r") +
                                            Path(QStringLiteral("USER.DAT")));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("USER.DAT"))).isDir());
    EXPECT_TRUE(ReadBytes(Path(QStringLiteral("A.DAT"))).contains(";5,00;"));
}

// Checks that the JSON export writes every field of each article class.
TEST(CatalogueJson, ArticlesCarryEveryFieldOfTheirClass) {
    TCatalogue catalogue;
    TProductGroup& group = GroupNamed(catalogue, QStringLiteral("G"));
    group.InfoText1.SetText(QStringLiteral("Info"));
    AddArticle(group, ptPaneel, QStringLiteral("B"));
    AddArticle(group, ptBalken, QStringLiteral("BA"));
    AddArticle(group, ptSonstiges, QStringLiteral("S"));
    catalogue.AddProductFile(QStringLiteral("USER.DAT"));
    const QJsonObject json = CatalogueToJson(catalogue, TCurrency{0, QStringLiteral("EUR")}, {});
    EXPECT_EQ(json[u"ProductFiles"].toArray(), QJsonArray{QStringLiteral("USER.DAT")});
    EXPECT_FALSE(json.contains(u"Errors"));
    const QJsonObject g = json[u"ProductGroups"].toArray()[0].toObject();
    EXPECT_EQ(g[u"Name"].toString(), QStringLiteral("G"));
    EXPECT_EQ(g[u"InfoText1"].toString(), QStringLiteral("Info"));
    const QJsonArray products = g[u"Products"].toArray();
    const QJsonObject board = products[0].toObject();
    for (const char* key : {"Name",
                            "ArtikelNr",
                            "InfoText1",
                            "Typ",
                            "ImageFileName",
                            "ImageIndex",
                            "VBreite",
                            "VLaenge",
                            "PckEin",
                            "Preis",
                            "PreisArt",
                            "FileListIndex",
                            "Color",
                            "Hidden",
                            "AngebotsTextNr",
                            "MeldungsTextNr",
                            "AutoInsert",
                            "Multiplikator",
                            "Kreuzverbinder",
                            "Winkelverbinder",
                            "Laengsverbinder",
                            "Lattenabstand",
                            "PreisLaenge",
                            "PreisBreite",
                            "KlammernNr",
                            "LattenNr",
                            "DimCode"})
        EXPECT_TRUE(board.contains(QLatin1String(key))) << key;
    // DimCode is a composed display text from the board's size, pack size and price with the
    // currency text.
    EXPECT_EQ(board[u"DimCode"].toString(), QStringLiteral("800x250mm  10/Pck  24,95 EUR/Stck"));
    // Only the ptBalken article carries VBreiteMax.
    EXPECT_TRUE(products[1].toObject().contains(u"VBreiteMax"));
    // The ptSonstiges article has no LattenNr, and its Preis array has three entries.
    EXPECT_FALSE(products[2].toObject().contains(u"LattenNr"));
    EXPECT_EQ(products[2].toObject()[u"Preis"].toArray().size(), 3);
}

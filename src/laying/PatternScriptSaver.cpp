/*
 * Builds the text of a pattern script from a laid area, lists the catalogue folders and scripts of
 * a pattern folder, and writes a script file. PatternScriptLines writes a comment banner, a
 * [Header] section and one [LayerN] section per saved layer, into which each object writes its own
 * entries relative to the origin ScriptOrigin picks. The entry count is only known after all
 * layers and is patched into the header afterwards. PatternScripts builds on PatternCatalogues,
 * and PatternScriptFile turns a folder and a name into the path that WritePatternScript fills.
 */
#include "laying/PatternScriptSaver.h"

#include "laying/ComplexPattern.h"
#include "model/GraphicObject.h"
#include "model/Shapes.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A comment line of the script: ';' followed by 65 hyphens.
const QString kHyphenLine = QLatin1Char(';') + QString(65, QLatin1Char('-'));

QString Fixed(double Value, int Decimals) {
    return QString::number(Value, 'f', Decimals); // always "."
}

// The position of the object nearest the centre of the area's extent, else the centre.
void ScriptOrigin(const TShape& Shape, int Layers, double& OrgX, double& OrgY) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Shape.GetExtent(x1, y1, x2, y2);
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    OrgX = cx;
    OrgY = cy;
    // Only objects of the layers that are written are considered. The first object at the least
    // distance wins, because later ones must be strictly nearer; an area with no objects keeps the
    // centre of its extent.
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < Layers; ++i)
        for (const auto& object : Shape.Layer(i)) {
            double x = 0, y = 0, w = 0;
            object->GetPosition(x, y, w);
            const double d = std::hypot(x - cx, y - cy);
            if (d < best) {
                best = d;
                OrgX = x;
                OrgY = y;
            }
        }
}

} // namespace

QString VerlattungName(std::int32_t Layout) {
    switch (Layout) {
    case 1:
        return QStringLiteral("LÄNGS");
    case 2:
        return QStringLiteral("LÄNGSSTIRN");
    case 4:
        return QStringLiteral("QUER");
    case 5:
        return QStringLiteral("QUERSTIRN");
    // Layout 0, 3 or any other value falls to KEINE.
    default:
        return QStringLiteral("KEINE");
    }
}

TPatternScript PatternScriptLines(const TShape& Shape, const TPatternScriptHeader& Header) {
    TPatternScript script;
    QStringList& lines = script.Lines;
    // An area of 5 layers writes 3 and warns with both numbers.
    const int layers = std::min(Shape.LayerCount(), kMaxScriptLayers);
    script.LayersWritten = layers;
    if (Shape.LayerCount() > kMaxScriptLayers)
        script.Warning = QStringLiteral("Die Fläche hat %1 Ebenen; ein Muster kann nur %2 "
                                        "enthalten. Die übrigen Ebenen werden nicht gespeichert.")
                             .arg(Shape.LayerCount())
                             .arg(kMaxScriptLayers);

    lines << kHyphenLine
          << QStringLiteral("; Tarv - maschinell erstelltes Musterscript.  %1")
                 .arg(Header.Date.toString(QStringLiteral("dd.MM.yyyy")))
          << kHyphenLine << QString();
    lines << QStringLiteral("[Header]") << QStringLiteral("Name=%1").arg(Header.Name)
          << QStringLiteral("AnzahlLayer=%1").arg(layers);
    // Patched by its index once the entries are counted: the name may contain the key too.
    const qsizetype countLine = lines.size();
    lines << QStringLiteral("AnzahlArtikel=0");
    if (Header.Battens) {
        lines << QStringLiteral("Verlattung=%1").arg(VerlattungName(Header.Battens->Layout))
              << QStringLiteral("Lattenabstand=%1").arg(Fixed(Header.Battens->Lattenabstand, 2))
              << QStringLiteral("LattenArtNr=%1").arg(Header.Battens->LattenArtNr);
    } else {
        // Spacing and batten article are left to the reader's defaults: a spacing of 0 would
        // lay no battens at all.
        lines << QStringLiteral("Verlattung=KEINE");
    }
    lines << QString() << QStringLiteral("Info=%1").arg(Header.Info);
    if (!Header.Autor.isEmpty()) lines << QStringLiteral("Autor=%1").arg(Header.Autor);

    double orgX = 0, orgY = 0;
    // Passed to every object's ToMusterScript as the origin of its coordinates.
    ScriptOrigin(Shape, layers, orgX, orgY);

    int index = 0;
    // Section numbers start at 1 while layers are indexed from 0; dx, dy, ox and oy are written as
    // 0.0 for the user to fill in.
    for (int v = 1; v <= layers; ++v) {
        lines << QString() << QString() << QString() << kHyphenLine
              << QStringLiteral("; Artikel der Ebene %1").arg(v)
              << QStringLiteral("; dx, dy bestimmt den Abstand, in dem das Muster wiederholt "
                                "wird.")
              << QStringLiteral("; ox, oy bestimmt den Offset dieses Layers zum Ursprung.")
              << kHyphenLine << QString() << QStringLiteral("[Layer%1]").arg(v)
              << QStringLiteral("dx=0.0") << QStringLiteral("dy=0.0") << QString()
              << QStringLiteral("ox=0.0") << QStringLiteral("oy=0.0") << QString();
        // One counter is shared by all layers; its value after the last layer is the entry count.
        for (const auto& object : Shape.Layer(v - 1))
            object->ToMusterScript(lines, orgX, orgY, v - 1, index, 0);
    }
    lines[countLine] = QStringLiteral("AnzahlArtikel=%1").arg(index);
    script.Entries = index;
    return script;
}

QString LoggedOnUserName() {
    // USER as set on Unix-like systems, then USERNAME as on Windows.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) name = qEnvironmentVariable("USERNAME");
    return name;
}

QStringList PatternCatalogues(const QString& PatternFolder) {
    QStringList folders;
    // An empty path would make QDir use the current directory, so it yields no catalogues.
    if (PatternFolder.isEmpty()) return folders;
    const QDir dir(PatternFolder);
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (!entry.startsWith(QLatin1Char('.')) && !entry.contains(QLatin1Char('.')))
            folders << entry;
    return folders;
}

QStringList PatternScripts(const QString& PatternFolder) {
    QStringList scripts;
    for (const QString& folder : PatternCatalogues(PatternFolder)) {
        const QDir dir(QDir(PatternFolder).filePath(folder));
        // Files sorted by name within each catalogue, the catalogues in their own sorted order.
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            if (file.suffix().compare(QStringLiteral("ini"), Qt::CaseInsensitive) != 0) continue;
            // completeBaseName strips only the last suffix, so "Eiche.alt.ini" gives "Eiche.alt";
            // folder and name are joined by a backslash on every platform.
            const QString id = folder + QLatin1Char('\\') + file.completeBaseName();
            if (IsSafeScriptIdentifier(id)) scripts << id;
        }
    }
    return scripts;
}

QString PatternScriptFile(const QString& PatternFolder, const QString& Folder,
                          const QString& Name) {
    // Uses the same identifier test as PatternScripts, so a file is only made for a name that the
    // listing would show.
    if (PatternFolder.isEmpty() || !IsSafeScriptIdentifier(Folder + QLatin1Char('\\') + Name))
        return {};
    return QDir(QDir(PatternFolder).filePath(Folder)).filePath(Name + QStringLiteral(".ini"));
}

bool WritePatternScript(const QString& Path, const QStringList& Lines, QString* Error) {
    QByteArray data;
    for (const QString& line : Lines)
        data += ToCp1252(line) + "\r\n";
    return WriteFileAtomically(Path, data, Error);
}

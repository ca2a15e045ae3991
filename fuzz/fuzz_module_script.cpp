// Module scripts. The input holds up to three scripts, separated by lines "===", written to
// the module folder as the scripts of the articles FZ0, FZ1 and FZ2, so that elements can
// nest, fan out and include each other beside the sample modules. FZ0 is placed as a module
// (script, compatible articles) and drawn as its thumbnail; a module that was placed must
// come back from its plan record.

#include "FuzzSupport.h"

#include "catalogue/Module.h"
#include "model/GraphModule.h"
#include "model/ModuleScript.h"
#include "model/ModuleThumbnail.h"
#include "offer/EngineContext.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <exception>

namespace {

constexpr int kScripts = 3;

// The articles FZ0..FZ2 with the scripts fz0.mod..fz2.mod, made once.
const TProduct& FirstArticle(TEngineContext& Context) {
    static const TProduct* first = [&Context] {
        auto group = std::make_unique<TProductGroup>(QStringLiteral("Fuzz"));
        for (int i = 0; i < kScripts; ++i) {
            auto module = std::make_unique<TModul>();
            module->ArtikelNr.SetText(QStringLiteral("FZ%1").arg(i));
            module->Name.SetText(QStringLiteral("Fuzzmodul %1").arg(i));
            module->ImageFileName.SetText(QStringLiteral("fz%1.mod").arg(i));
            group->Products.Add(std::move(module));
        }
        Context.Catalogue.AddGroup(std::move(group));
        return Context.FindProduct(QStringLiteral("FZ0"));
    }();
    return *first;
}

QByteArray Record(const TGraphModule& Module) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    Module.WriteData(writer);
    writer.FlushBuffer();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TEngineContext& context = FuzzContext();
    const TProduct& article = FirstArticle(context);
    const TArticleSource source = context.ArticleSource();

    const QList<QByteArray> scripts = FuzzBytes(Data, Size).split('\n');
    QByteArray files[kScripts];
    int file = 0;
    for (const QByteArray& line : scripts) {
        if (line == "===" || line == "===\r") {
            if (++file == kScripts) break;
            continue;
        }
        files[file] += line + '\n';
    }
    for (int i = 0; i < kScripts; ++i)
        FuzzWriteFile(source.ModuleFolder + QStringLiteral("/fz%1.mod").arg(i), files[i]);

    TGraphModule module(nullptr, nullptr, article.ArtikelNr.Text());
    try {
        module.AssignProduct(article, source);
        std::vector<TProduct*> compatible;
        module.GetCompatibleList(source, compatible);
    } catch (const EScriptError&) {
        return 0;
    }

    TGraphModule read;
    try {
        QByteArray bytes = Record(module);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TReader reader(buffer);
        read.ReadData(reader);
        FuzzCheck(reader.AtEnd(), "the record of a placed module does not read in full");
    } catch (const std::exception&) {
        FuzzCheck(false, "the record of a placed module does not read");
    }
    FuzzCheck(Record(read) == Record(module), "the record of a placed module changes when read");

    QImage thumbnail(50, 37, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    try {
        DrawModuleThumbnail(painter, thumbnail.size(), article,
                            ModuleScriptPath(source.ModuleFolder, QStringLiteral("fz0.mod")),
                            source);
    } catch (const EScriptError&) {
        FuzzCheck(false, "a script that placed a module fails as a thumbnail");
    }
    return 0;
}

/*
 * Shared behaviour of the pattern and substructure generator bases: copying through the dynamic
 * class, the pattern generator's record, and a process-wide registry that turns a stored name into
 * a factory. Clone asks the concrete class for a fresh object and lets the virtual Assign copy
 * into it. ReadData reads the whole record into locals before it replaces Product and LattenGenID,
 * and only then lets the class check its values. Pattern and substructure factories live in
 * separate tables, one per factory pointer type.
 */
#include "model/Generators.h"

#include "catalogue/Paneele.h"
#include "platform/ValueStream.h"

#include <vector>

// --- Pattern generators -----------------------------------------------------------------------

TPatternGeneratorBase::TPatternGeneratorBase() : Product(std::make_unique<TPaneele>()) {}

TPatternGeneratorBase::~TPatternGeneratorBase() = default;

std::unique_ptr<TPatternGeneratorBase> TPatternGeneratorBase::Clone() const {
    // CreateNew yields the same dynamic class with its defaults; the virtual Assign then copies
    // the base fields and each subclass's parameters.
    std::unique_ptr<TPatternGeneratorBase> copy = CreateNew();
    copy->Assign(*this);
    return copy;
}

void TPatternGeneratorBase::Assign(const TPatternGeneratorBase& Source) {
    Name = Source.Name;
    BitMapIndex = Source.BitMapIndex;
    // The article is copied into the generator's own TPaneele, so the copy and the source never
    // share one article object.
    Product->Assign(*Source.Product);
    LattenGenID = Source.LattenGenID;
}

void TPatternGeneratorBase::ReadData(TReader& Reader) {
    // The version is read and ignored; WriteData always writes 0.
    Reader.ReadInteger(); // version
    auto product = std::make_unique<TPaneele>();
    product->ReadData(Reader);
    const std::int32_t lattenGenID = Reader.ReadInteger();
    ReadTail(Reader);
    Product = std::move(product);
    // Product and LattenGenID change only after the article, the ID and the class tail have all
    // been read.
    LattenGenID = lattenGenID;
    // Only now: the accepted ranges may depend on the article just read.
    CheckReadValues(Reader);
}

void TPatternGeneratorBase::WriteData(TWriter& Writer) const {
    Writer.WriteInteger(0);
    Product->WriteData(Writer);
    Writer.WriteInteger(LattenGenID);
    WriteTail(Writer);
}

void TPatternGeneratorBase::ReadTail(TReader&) {}
void TPatternGeneratorBase::WriteTail(TWriter&) const {}
void TPatternGeneratorBase::CheckReadValues(TReader&) {}

// --- Substructure generators ------------------------------------------------------------------

TLattenGeneratorBase::~TLattenGeneratorBase() = default;

std::unique_ptr<TLattenGeneratorBase> TLattenGeneratorBase::Clone() const {
    std::unique_ptr<TLattenGeneratorBase> copy = CreateNew();
    copy->Assign(*this);
    return copy;
}

void TLattenGeneratorBase::Assign(const TLattenGeneratorBase& Source) {
    Name = Source.Name;
    BitMapIndex = Source.BitMapIndex;
}

// --- Registry ---------------------------------------------------------------------------------

namespace {

template <class TFactory>
struct TGeneratorClass {
    QString Name;
    TFactory Factory;
};

// Type tables: which class a stored name means. They are the same for every engine context
// of the process and only ever grow by the engines' own classes.
template <class TFactory>
std::vector<TGeneratorClass<TFactory>>& Classes() {
    // A function-local static is created on first use, with one table per template argument, so
    // pattern and substructure names never collide.
    static std::vector<TGeneratorClass<TFactory>> classes;
    return classes;
}

template <class TFactory>
void Register(const QString& Name, TFactory Factory) {
    auto& classes = Classes<TFactory>();
    // A linear search keeps the first factory registered under a name and ignores later ones.
    for (const auto& c : classes)
        if (c.Name == Name) return;
    classes.push_back({Name, Factory});
}

template <class TFactory>
TFactory Find(const QString& Name) {
    // An empty name gives null even if an entry with an empty name was registered.
    if (Name.isEmpty()) return nullptr;
    for (const auto& c : Classes<TFactory>())
        if (c.Name == Name) return c.Factory;
    return nullptr;
}

} // namespace

void RegisterPatternGeneratorClass(const QString& Name, TPatternGeneratorFactory Factory) {
    Register(Name, Factory);
}

void RegisterLattenGeneratorClass(const QString& ClassName, TLattenGeneratorFactory Factory) {
    Register(ClassName, Factory);
}

std::unique_ptr<TPatternGeneratorBase> CreatePatternGeneratorForName(const QString& Name) {
    const TPatternGeneratorFactory factory = Find<TPatternGeneratorFactory>(Name);
    return factory ? factory() : nullptr;
}

std::unique_ptr<TLattenGeneratorBase> CreateLattenGeneratorForClass(const QString& ClassName) {
    const TLattenGeneratorFactory factory = Find<TLattenGeneratorFactory>(ClassName);
    return factory ? factory() : nullptr;
}

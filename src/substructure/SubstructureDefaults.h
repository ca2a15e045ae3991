#pragma once
// Where the context's substructure defaults are set: at start-up, when an area is laid with a
// new pattern, and when the user clicks an area.

#include <cstdint>
#include <vector>

class TBranding;
struct TGeneralSettings;
class TPaneele;
class TPatternGenerator;
class TShape;
class TSubstructureContext;

// Layout used when the stored one is missing, out of range or not part of this build.
constexpr int kFallbackUKMuster = 2;

// Start-up: DefaultUKArtikel from the settings, else the first batten article of the
// catalogue; DefaultUKMuster from the settings (a layout this build lacks counts as the
// fallback); the default generator is that prototype, initialised from the current board,
// with DefaultUKArtikel as its batten article.
void InitSubstructureDefaults(TSubstructureContext& Context, const TGeneralSettings& Settings);
// The same for runs that do not read the window's settings (tarv-cli): DefaultUKArtikel and
// DefaultUKMuster are taken from the context's settings store into its general settings
// first, and nothing is written to the store.
void InitStoredSubstructureDefaults(TSubstructureContext& Context);

// A pattern was chosen for laying: the prototype of DefaultUKMuster when the pattern names it
// among its preferred layouts, else the pattern's own layout when it is not 0, else none; a
// chosen prototype takes the defaults of the pattern's board.
void ChooseDefaultLattenGenerator(TSubstructureContext& Context, const TPatternGenerator& Pattern);

// The user clicked an area with a generator: the first prototype of the same Name becomes the
// default and takes over the generator's settings; its batten article becomes DefaultUKArtikel.
void AdoptLattenGeneratorOfShape(TSubstructureContext& Context, const TShape& Shape);

// The layouts the substructure dialog offers, in its order: the standard edition's timber
// layouts, or, when the branding's distributor text names the rail system ("alurail"), the
// rail edition's.
std::vector<std::int32_t> OfferedLattenLayouts(const TBranding& Branding);

#pragma once
// The engine context: everything the engine keeps for the whole run of a program, in one
// object the program creates and passes on (tarv-cli and tests make their own). Its layers
// follow the engine's folders: the settings, messages, catalogue and pictures
// (TCatalogueContext), the pattern prototypes and laying defaults (TLayingContext), the
// substructure prototypes and defaults with the substructure step (TSubstructureContext).
// The requirement collection and the last offer join here.

#include "model/Bedarf.h"
#include "offer/Offer.h"
#include "substructure/SubstructureContext.h"

#include <QStringList>

class TEngineContext : public TSubstructureContext {
public:
    explicit TEngineContext(IMessageSink* Messages = nullptr);
    ~TEngineContext() override;

    // The requirement of the last offer build. Its entries point into the plans, so any change
    // of a plan empties it (ClearRequirement); the last offer stays for its dialog.
    TBedarfsColl Bedarf;
    // The offer last built in this run with the texts of its articles, printed again by the
    // main window's print commands while the requirement holds.
    TOffer LastOffer;
    QStringList LastOfferNotes;

    void ClearRequirement();
    // The last offer may be printed again: the requirement it was built from still holds.
    bool CanPrintLastOffer() const;
};

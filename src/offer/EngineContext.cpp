/*
 * Builds on TSubstructureContext and clears or checks the held requirement and last offer.
 */
#include "offer/EngineContext.h"

TEngineContext::TEngineContext(IMessageSink* Messages) : TSubstructureContext(Messages) {}

TEngineContext::~TEngineContext() = default;

void TEngineContext::ClearRequirement() {
    Bedarf.Clear();
}

bool TEngineContext::CanPrintLastOffer() const {
    return Bedarf.Count() > 0 && !LastOffer.Rows.empty();
}

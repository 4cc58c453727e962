/*
 * Stands in for the main UI during the evolution show: each method logs its own name through
 * Missing and changes nothing, so the show can run without a UI.
 */
#include "pet/IEvolutionUi.h"

#include "core/Services.h"

namespace pet {

IEvolutionUi& IEvolutionUi::Null() {
    // Created on the first call and shared by later callers; it holds no state.
    static NullEvolutionUi null;
    return null;
}

namespace {
// Puts the same service name on each entry, so only the method differs in the log.
void Missing(const char* what) {
    core::Services::LogMissing("IEvolutionUi", what);
}
}  // namespace

void NullEvolutionUi::RemoveAllFloatingUIItems() {
    Missing("RemoveAllFloatingUIItems");
}
void NullEvolutionUi::SetUIVisibility(bool) {
    Missing("SetUIVisibility");
}
void NullEvolutionUi::SetActiveFadeScreen(bool) {
    Missing("SetActiveFadeScreen");
}
void NullEvolutionUi::SetColorFadeScreen(const engine::Color&) {
    Missing("SetColorFadeScreen");
}
engine::Color NullEvolutionUi::GetColorFadeScreen() {
    Missing("GetColorFadeScreen");
    // A caller still needs a colour to work with, and a clear one covers nothing.
    return engine::Color::Clear();
}
void NullEvolutionUi::FadeToScreen(float, float) {
    Missing("FadeToScreen");
}
void NullEvolutionUi::CloseAllPopups() {
    Missing("CloseAllPopups");
}
void NullEvolutionUi::SetReadyEvolution(bool) {
    Missing("SetReadyEvolution");
}
void NullEvolutionUi::PlayEvolutionFinishMent() {
    Missing("PlayEvolutionFinishMent");
}
void NullEvolutionUi::ShowToast(const std::string&) {
    Missing("ShowToast");
}

}  // namespace pet

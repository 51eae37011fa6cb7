/*
 * Holds the text of the credits as constant data, handed out by reference to whoever draws it. A
 * name that appears in several groups is a shared constant, so its spelling is changed in one
 * place.
 */
#include "src/Base/Credits/CreditsTable.h"

namespace {

// People who stand in more than one group.
const char kProducer[] = "Maren Holloway";
const char kTechnicalProducer[] = "Tobias Lindqvist";
const char kArtDirector[] = "Ines Carvalho";
const char kWriter[] = "Callum Ferris";

}  // namespace

// The header's extern declaration gives this constant external linkage, so its include must stay.
const char kCreditsStudioName[] = "Vandrel Studios";

const std::vector<SCreditsGroup>& CreditsGroups() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. One name is split into two literals because a following "e" would be read as part of
  // the hex escape.
  static const std::vector<SCreditsGroup> groups = {
      {"CREDITS_PROJECT_MANAGERS", {kProducer, kTechnicalProducer, kArtDirector}},
      {"CREDITS_SCENARIO", {kWriter}},
      {"CREDITS_GAME_DESIGN", {kWriter}},
      {"CREDITS_PROGRAMMING", {kProducer, kTechnicalProducer, "Anselm Dreyer"}},
      {"CREDITS_ART_DIRECTOR", {kArtDirector}},
      {"CREDITS_ARTISTS",
       {kArtDirector, "Zo\xEB Marchetti", "Pavel Hrub\xFD", "Aiko Tanabe", "Rhys Pemberton", "Lena Wojcik",
        "Oskar Brandt", "Fiona Gallagher", "Mateo Iba\xF1" "ez", "Sanna Virtanen", "Jonah Whitaker", "Elif Demir",
        "Hugo Lefebvre", "Priya Raman", "Niamh Doyle", "Bram de Vries"}},
      {"CREDITS_ANIMATORS", {"Kasimir Nowak", "Delphine Aubert"}},
      {"CREDITS_INTRO", {"Lanternfish Animation"}},
      {"CREDITS_COMPOSER", {"Edvin Salo"}},
      {"CREDITS_VOICE_OVER_CASTING", {"Greywater Voice Casting"}},
  };
  return groups;
}

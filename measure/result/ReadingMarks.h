#pragma once
// The mood (0 none, 1 good, 3 so-so, 5 bad) and medicine (-1 not said, 1 yes, 0 no) marks of a reading:
// which buttons show selected, and what a press saves. A mark outside its values leaves the mood pictures
// alone and makes no press save; a medicine value outside its three shows "no" selected.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class MarkButton { Good, SoSo, Bad, Yes, No };

inline constexpr std::array<MarkButton, 3> kMoodButtons = {MarkButton::Good, MarkButton::SoSo,
                                                           MarkButton::Bad};
inline constexpr std::array<MarkButton, 2> kMedicineButtons = {MarkButton::Yes, MarkButton::No};

// "好-2.png" selected, "好-1.png" not.
std::string markPicture(MarkButton button, bool selected);

// False for a mood outside its four values: the pictures are left as they are.
bool isShownMood(std::optional<std::int64_t> bpMood);
// The selected mood button, or none.
std::optional<MarkButton> shownMood(std::optional<std::int64_t> bpMood);
// The selected medicine button, or none.
std::optional<MarkButton> shownMedicine(std::optional<std::int64_t> takeMedicine);

struct MarkPress {
  // The value to save, nullopt when the press saves nothing (and changes no picture).
  std::optional<std::int64_t> saved;
  // The button that now shows selected; none when the press cleared the card.
  std::optional<MarkButton> selected;
};
MarkPress pressMark(MarkButton button, std::optional<std::int64_t> current);

bool isMoodButton(MarkButton button);
// The usage-statistics key of a press: "心情点击" or "服药点击".
const char* markEventKey(MarkButton button);

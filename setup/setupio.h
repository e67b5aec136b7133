// The setup program's own screen and keyboard: output as the standard output shows it, colour
// only when AnsiOn is set, key reads with and without echo, line input and the answers of the
// question screens. Esc ends the program (code 1, nothing saved) where a prompt allows it.
#pragma once

namespace Setup {

constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kBackspace = 8;

// A row, a colour and a text of a screen: the text is written as one line of output, at the
// start of the row when row is not 0, in the colour when colour is not null.
struct ScreenText {
  int row;
  const char* colour;
  const char* text;
};

void Print(const char* text);  // '\n' starts a new line
void Printfs(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Line(const char* text);  // text and a line break
void ShowTexts(const ScreenText* texts, int n);

void AnsiPrint(const char* Parameters);   // only when AnsiOn is set
void AnsiAlways(const char* Parameters);  // whatever AnsiOn says

// A key; an extended key (0 and its scan code) comes back as 0, its scan code swallowed.
int ReadKey();
int ReadKeyEcho();
[[noreturn]] void Quit();  // Esc: exit code 1

int GetInputLine(int MaxChar);
// The number typed into InputLine, saturated so that the range check sees it as typed.
long InputValue();
// y, n or Enter (Esc quits): 1 for 'y', 0 for 'n', enter_value for Enter.
int YesNo(int enter_value);
// A key with echo from the keys of `accept` or Enter; returns the key (kEnter for Enter).
int OneOf(const char* accept);

template <int N>
void Show(const ScreenText (&texts)[N]) {
  ShowTexts(texts, N);
}

}  // namespace Setup

// What the button handlers ask of the layers above the GUI: the game's line, the waits on its
// stream, the command table and the lost-data count. Core sets them at start-up; a null link
// does nothing (a wait through it sees nothing).
#pragma once

extern void (*GuiSendString)(const char* keys);  // "!" is Enter, as SendString writes them
extern void (*GuiSendByte)(char c);              // one byte to the port, unpaced
extern int (*GuiWaitFor)(const char* text);
extern int (*GuiLookFor)(const char* first, const char* second);   // 1 when the first came first
extern int (*GuiLookForMany)(int count, const char (*texts)[20]);  // which came first, 1-based
extern void (*GuiSayRefusal)();  // the game refused by name: its line is quoted
extern void (*GuiCmdsSwitch)();  // runs Command with InputSector, as the slash command line does
extern void (*GuiSilentInfo)();  // the game's echo off, the info command sent
extern void (*GuiClearLost)();   // forgets the count of lost received characters

void GuiLinksReset();

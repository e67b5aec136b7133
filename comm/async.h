// The serial driver: per-port receive ring of 16-bit entries (line status << 8 | byte), the
// overflow marker 0xFFFF, putback, light and full open/close, paced polled sending with a
// half-second time-out, and the hundredths clock.
//
// The bytes come from a Line (platform/line.h). Async_Isr stands in for the interrupt handler:
// it moves what the line has into the ring, and runs whenever the ring is read empty and
// whenever the program waits for input.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/line.h"

struct BufferDef {
  uint16_t* BufferStart;
  uint16_t* Buffer_Max;
  uint16_t* Buffer_Head;
  uint16_t* Buffer_Tail;
  uint16_t Buffer_Used;
  uint16_t Buffer_Size;
  uint16_t MaxBufferUsed;
  uint8_t* SBufferStart;
  uint8_t* SBuffer_Max;
  uint8_t* SBuffer_Head;
  uint8_t* SBuffer_Tail;
  uint16_t SBuffer_Used;
  uint16_t SBuffer_Size;
  uint16_t MaxSBufferUsed;
  int16_t sendints;
  uint8_t ier;
  uint16_t Base;
  uint16_t Irq;
  uint16_t Lsr;
  uint16_t Iir;
  uint16_t Save_Offset, Save_Segment;
  uint8_t Open_Flag;
  uint8_t Buffer_Overflow;
};

extern BufferDef Async[4];

struct BaudEntry {
  uint16_t rate;  // 11 stands for 115200
  uint8_t DLL, DLM;
};
extern const BaudEntry Async_Baud_Table[12];

// Where each port's line is. Empty: the port's serial device, /dev/ttyS<port>.
// "HOST:PORT" (no slash) is telnet; anything with a slash is a device path;
// "practice" starts the practice game.
extern std::string AsyncLineWhere;
extern std::string AsyncPracticeProgram;  // path of zvgame for "practice"

int AsyncInitX(int IrqNumber);
int AsyncOpenX(int port, long BaudRate, char Parity, int WordSize, int StopBits, unsigned BufferSize,
               unsigned SBufferSize);
int Async_Open(int port, long BaudRate, char Parity, int WordSize, int StopBits,
               unsigned BufferSize, unsigned SBufferSize);
void AsyncCloseX(int port);
void Async_Close(int port);
// Takes the oldest entry: 1 with a clean byte, the line status (odd, from 3 up) with an error,
// 0 with c = 0 when the ring is empty even after asking the line. Inline: it runs per byte.
int Async_ReceiveEmpty(int port, char* c);
inline int Async_Receive(int port, char* c) {
  BufferDef* a = (port >= 0 && port <= 3) ? &Async[port] : nullptr;
  if (!a || !a->Open_Flag || !a->BufferStart || a->Buffer_Head == a->Buffer_Tail)
    return Async_ReceiveEmpty(port, c);
  if (a->Buffer_Used > a->MaxBufferUsed) a->MaxBufferUsed = a->Buffer_Used;
  const uint16_t entry = *a->Buffer_Tail;
  if (++a->Buffer_Tail == a->Buffer_Max) a->Buffer_Tail = a->BufferStart;
  if (a->Buffer_Used > 0) a->Buffer_Used--;
  *c = static_cast<char>(entry & 0xFF);
  const uint8_t status = static_cast<uint8_t>(entry >> 8);
  return (status & 0x1E) ? status : 1;
}
int Async_Send(int port, char c);
int Async_putc(int port, char c);
// A send of several bytes (a typed string): between begin and end every byte sent draws on one
// time-out of half a second, so a peer that stops reading holds the whole send that long at
// most. Once it is spent, bytes go only as far as the line takes them at once.
void AsyncSendSpanBegin();
void AsyncSendSpanEnd();
// An answer to the game's terminal query: sent whole in one write, and only when the line takes
// bytes now (an answer that must wait is no answer), within the send time-out. 0 sent, -1 not.
int AsyncSendAnswer(int port, const char* data, size_t len);
void Async_Putback(int port, char c);
void Async_Isr(int port);
uint32_t GetSystemHundreths();
uint16_t DeltaTime(uint32_t start);

// The message of the last failed open (for the caller's error screen).
const std::string& AsyncOpenError();
// The line behind an open port, or null.
Line* AsyncLine(int port);
// Tests: the next open of the port uses this line instead of opening one.
void AsyncAttachLine(int port, std::unique_ptr<Line> line);
// Pushes one received entry as the interrupt handler would (ring logic only; for tests).
void AsyncRingPush(int port, uint8_t c, uint8_t lsr);

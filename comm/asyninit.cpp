// The driver's tables: the per-port state Async, the baud table, the port bases and the
// default interrupt vectors; AsyncInitX resets every port to closed and empty.
#include <cstring>

#include "comm/async.h"
#include "comm/async_port.h"

BufferDef Async[4];

const BaudEntry Async_Baud_Table[12] = {
    {110, 0x17, 0x04},   {150, 0x00, 0x03},   {300, 0x80, 0x01},   {600, 0xC0, 0x00},
    {1200, 0x60, 0x00},  {2400, 0x30, 0x00},  {4800, 0x18, 0x00},  {9600, 0x0C, 0x00},
    {19200, 0x06, 0x00}, {38400, 0x03, 0x00}, {57600, 0x02, 0x00}, {11, 0x01, 0x00},
};

std::string AsyncLineWhere;
std::string AsyncPracticeProgram;

namespace {
const uint16_t kBase[4] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
const uint16_t kIrq[4] = {12, 11, 12, 11};  // IRQ 4 for COM1 and COM3, IRQ 3 for COM2 and COM4

std::unique_ptr<Line> lines[4];
std::unique_ptr<Line> attached[4];
std::string open_error;
}  // namespace

std::unique_ptr<Line>& AsyncPortLine(int port) {
  return lines[port];
}
std::unique_ptr<Line>& AsyncPortAttached(int port) {
  return attached[port];
}
std::string& AsyncPortError() {
  return open_error;
}
bool AsyncPortValid(int port) {
  return port >= 0 && port < 4;
}

int AsyncInitX(int IrqNumber) {
  for (int p = 0; p < 4; p++) {
    if (Async[p].Open_Flag) AsyncCloseX(p);
    attached[p].reset();
    BufferDef& a = Async[p];
    std::memset(&a, 0, sizeof a);
    a.Base = kBase[p];
    a.Lsr = a.Base + 5;
    a.Iir = a.Base + 2;
    a.Irq = IrqNumber != 0 ? static_cast<uint16_t>(IrqNumber + 8) : kIrq[p];
  }
  open_error.clear();
  return 1;
}

const std::string& AsyncOpenError() {
  return open_error;
}

Line* AsyncLine(int port) {
  return AsyncPortValid(port) ? lines[port].get() : nullptr;
}

void AsyncAttachLine(int port, std::unique_ptr<Line> line) {
  if (AsyncPortValid(port)) attached[port] = std::move(line);
}

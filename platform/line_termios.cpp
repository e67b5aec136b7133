// Raw-mode and line-format settings of the serial line.
#include "platform/line_termios.h"

namespace {
// Prepares a termios for a raw serial line. The light settings touch only flags and read timing,
// while the full ones look up the speed, apply the light settings and then set speed, size, parity
// and stop bits. Both work on the caller's struct alone, so the result takes effect only when the
// caller applies it to a device.
struct SpeedEntry {
  long baud;
  speed_t speed;
};
const SpeedEntry kSpeeds[] = {
    {110, B110},     {150, B150},     {300, B300},     {600, B600},
    {1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};
const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
}  // namespace

bool LineTermiosSpeed(long baud, speed_t* speed) {
  for (const SpeedEntry& e : kSpeeds) {
    if (e.baud == baud) {
      *speed = e.speed;
      return true;
    }
  }
  return false;
}

void LineTermiosLight(termios* t) {
  t->c_iflag &= ~(IGNBRK | BRKINT | IGNPAR | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IXON | IXANY |
                  IXOFF | IMAXBEL);
  // A break comes as FF 00 00, an error on x as FF 00 x, a data FF as FF FF.
  t->c_iflag |= INPCK | PARMRK;
  t->c_oflag &= ~(OPOST | OLCUC | ONLCR | OCRNL | ONOCR | ONLRET);
  t->c_lflag &=
      ~(ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL | ECHOPRT | ECHOKE | IEXTEN);
  t->c_cflag |= CREAD | CLOCAL;
  // With both at 0 a read returns at once with whatever has arrived, possibly nothing.
  t->c_cc[VMIN] = 0;
  t->c_cc[VTIME] = 0;
}

bool LineTermiosFull(termios* t, const SerialParams& params, std::string* error) {
  speed_t speed;
  // Looked up before any change, so a refused rate leaves *t as it was.
  if (!LineTermiosSpeed(params.baud, &speed)) {
    *error = std::to_string(params.baud) + " baud is not a rate the device can be set to";
    return false;
  }
  LineTermiosLight(t);
  cfsetispeed(t, speed);
  cfsetospeed(t, speed);
  // Word size 7 gives index 2, CS7; sizes outside 5 to 8 are clamped to CS5 or CS8.
  int size = params.word_size - 5;
  if (size < 0) size = 0;
  if (size > 3) size = 3;
  t->c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
  t->c_cflag |= kSizes[size];
  switch (params.parity) {
    case 'E':
    case 'e':
      t->c_cflag |= PARENB;
      break;
    case 'O':
    case 'o':
      t->c_cflag |= PARENB | PARODD;
      break;
    default:
      break;
  }
  if (params.stop_bits == 2) t->c_cflag |= CSTOPB;
  return true;
}

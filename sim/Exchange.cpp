// One request and its reply: libmodbus parses the request and builds the reply frame, the register image gives
// the words, the faults change what goes back and when.
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "sim/Server.h"

namespace sim {

namespace {
// Restarts with the remaining time whenever a signal interrupts the sleep.
void SleepMs(int ms) {
  if (ms <= 0) return;
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Sleeps to an absolute monotonic deadline, so repeated waits follow a schedule without adding
// drift. clock_nanosleep returns the error number itself rather than setting errno.
void SleepUntil(const timespec& at) {
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

// Expects a non-negative ns and carries whole seconds. For example, tv_nsec 900000000 plus
// 200000000 gives one more second and tv_nsec 100000000.
void AddNs(timespec& t, int64_t ns) {
  ns += t.tv_nsec;
  t.tv_sec += ns / 1000000000;
  t.tv_nsec = ns % 1000000000;
}

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
}  // namespace

// Points the libmodbus context at shim_[0] so the send call writes its frame there instead of to
// the client. It then restores the real fd and collects what arrived at shim_[1]. Nothing reaches
// the client here.
std::vector<uint8_t> Server::Capture(modbus_t* ctx, int fd, const std::function<int()>& send) {
  modbus_set_socket(ctx, shim_[0]);
  send();
  modbus_set_socket(ctx, fd);
  std::vector<uint8_t> out;
  uint8_t buf[512];
  ssize_t n;
  while ((n = read(shim_[1], buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  return out;
}

// `pdu` starts with the unit id. libmodbus adds the header or CRC, so a reshaped PDU still gets a
// valid frame.
std::vector<uint8_t> Server::Frame(modbus_t* ctx, int fd, bool tcp, const uint8_t* request, std::vector<uint8_t> pdu) {
  std::vector<uint8_t> frame =
      Capture(ctx, fd, [&] { return modbus_send_raw_request(ctx, pdu.data(), static_cast<int>(pdu.size())); });
  if (tcp && frame.size() >= 2) {  // the raw frame carries transaction id 0: give it the request's
    frame[0] = request[0];
    frame[1] = request[1];
  }
  return frame;
}

std::vector<uint8_t> Server::Answer(modbus_t* ctx, int fd, const uint8_t* request, int length, AfterReply& after) {
  // The header length is 1 for RTU (the unit id) and 7 for TCP (MBAP), so request[off - 1] is the
  // unit id and off > 1 means TCP.
  const int off = modbus_get_header_length(ctx);
  const uint8_t function = request[off];
  modbus_mapping_t* map = nullptr;
  uint8_t exception = 0;
  if (function == 3 || function == 16) {
    const uint16_t first = Word(request + off + 1);
    const uint16_t count = Word(request + off + 3);
    const int maxCount = function == 3 ? MODBUS_MAX_READ_REGISTERS : MODBUS_MAX_WRITE_REGISTERS;
    // For function 16, the byte count at off + 5 must equal twice the register count. The register
    // values start right after it, at off + 6.
    const bool wellFormed = count >= 1 && count <= maxCount && (function == 3 || request[off + 5] == 2 * count);
    if (!wellFormed) {
      // libmodbus answers the malformed request with its own exception.
      map = modbus_mapping_new_start_address(0, 0, 0, 0, first, 0, 0, 0);
    } else if (function == 3) {
      std::vector<uint16_t> words;
      exception = image_.Read(first, count, words);
      if (exception == 0 && words.size() == count) {
        map = modbus_mapping_new_start_address(0, 0, 0, 0, first, count, 0, 0);
        std::copy(words.begin(), words.end(), map->tab_registers);
      } else if (exception == 0) {
        exception = 4;  // the image broke its own contract
      }
    } else {
      std::vector<uint16_t> values;
      for (int i = 0; i < count; ++i) values.push_back(Word(request + off + 6 + 2 * i));
      exception = image_.Write(first, values, after);
      if (exception == 0) map = modbus_mapping_new_start_address(0, 0, 0, 0, first, count, 0, 0);
    }
  } else {
    exception = MODBUS_EXCEPTION_ILLEGAL_FUNCTION;
  }
  std::vector<uint8_t> reply;
  if (map) {
    reply = Capture(ctx, fd, [&] { return modbus_reply(ctx, request, length, map); });
    modbus_mapping_free(map);
  } else if (exception < MODBUS_EXCEPTION_MAX) {
    reply = Capture(ctx, fd, [&] { return modbus_reply_exception(ctx, request, exception); });
  } else {
    reply = Frame(ctx, fd, off > 1, request,
                  {request[off - 1], static_cast<uint8_t>(function | 0x80), exception});
  }
  return reply;
}

void Server::Send(int fd, bool tcp, const std::vector<uint8_t>& bytes, int gapMs) {
  const bool paced = !tcp && options_.pace && options_.line.baudRate > 0;
  // Each character is start bit, 8 data bits and stop bit (10), plus parity and a second stop bit.
  // At 9600 baud 8N1 that is 10 * 1e9 / 9600 ≈ 1041667 ns per byte.
  const int bits = 10 + (options_.line.parity ? 1 : 0) + (options_.line.stopBits == 2 ? 1 : 0);
  const int64_t byteNs = paced ? int64_t{bits} * 1000000000 / options_.line.baudRate : 0;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  // Paced or gapped replies go out one byte at a time; otherwise the whole reply is written at
  // once.
  const size_t step = (paced || gapMs > 0) ? 1 : bytes.size();
  for (size_t i = 0; i < bytes.size(); i += step) {
    if (i > 0 && gapMs > 0) {
      AddNs(next, int64_t{gapMs} * 1000000);
      SleepUntil(next);
    }
    size_t done = 0;
    const size_t n = std::min(step, bytes.size() - i);
    while (done < n) {
      const ssize_t w = tcp ? send(fd, bytes.data() + i + done, n - done, MSG_NOSIGNAL)
                            : write(fd, bytes.data() + i + done, n - done);
      if (w > 0) {
        done += static_cast<size_t>(w);
      } else if (w < 0 && errno == EINTR) {
        continue;
      } else if (w < 0 && errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, 100) <= 0) return;  // nobody reads the line: drop the rest
      } else {
        return;
      }
    }
    // The next deadline advances from the schedule, not from when the write finished, so pacing
    // holds on average.
    if (paced) {
      AddNs(next, byteNs * static_cast<int64_t>(n));
      SleepUntil(next);
    }
  }
}

void Server::Handle(modbus_t* ctx, int fd, bool tcp, const uint8_t* request, int length) {
  const int off = modbus_get_header_length(ctx);
  const uint8_t function = request[off];
  LogEntry e;
  e.transport = tcp ? "tcp" : "rtu";
  e.request.assign(request, request + length);
  // In strict mode, an RTU request on a line with the wrong settings is logged but gets no answer,
  // and no fault is counted down for it.
  if (!tcp && options_.strictLine && !LineMatches()) {
    e.note = "line-mismatch";
    Log(std::move(e));
    return;
  }
  const FaultPlan plan = faults_.Take(function);
  e.note = plan.tags;
  // On RTU, drop behaves like silence.
  if (plan.silent || (plan.drop && !tcp)) {
    Log(std::move(e));
    return;
  }
  if (plan.drop) {
    Log(std::move(e));
    CloseTcpClient(fd);
    return;
  }
  AfterReply after;
  std::vector<uint8_t> reply;
  // An injected exception bypasses the image, so a write is not stored and `after` stays empty.
  if (plan.exception >= 0) {
    reply = Frame(ctx, fd, tcp, request,
                  {request[off - 1], static_cast<uint8_t>(function | 0x80), static_cast<uint8_t>(plan.exception)});
  } else {
    reply = Answer(ctx, fd, request, length, after);
  }
  if (!reply.empty()) {
    // The PDU with the unit id in front: RTU without its CRC, TCP without the first six header bytes.
    std::vector<uint8_t> pdu = tcp ? std::vector<uint8_t>(reply.begin() + 6, reply.end())
                                   : std::vector<uint8_t>(reply.begin(), reply.end() - 2);
    bool changed = false;
    // A normal reply is a non-exception reply holding at least the unit id, the function and one
    // byte. Only such replies are reshaped by the byte-count, echo and function-code faults.
    const bool normal = pdu.size() >= 3 && !(pdu[1] & 0x80);
    if (plan.slave >= 0) {
      pdu[0] = static_cast<uint8_t>(plan.slave);
      changed = true;
    }
    if (plan.byteCount && normal && function == 3) {
      // Lowers the byte count by 2 while the data stays full length. For example, 3 registers
      // report 4 instead of 6.
      pdu[2] = static_cast<uint8_t>(pdu[2] - 2);
      changed = true;
    }
    if (plan.echo && normal && function == 16 && pdu.size() >= 6) {
      // Bytes 4-5 of a write reply hold the register count; echo reports one more than was
      // written.
      const uint16_t count = static_cast<uint16_t>(Word(pdu.data() + 4) + 1);
      pdu[4] = static_cast<uint8_t>(count >> 8);
      pdu[5] = static_cast<uint8_t>(count & 0xFF);
      changed = true;
    }
    if (plan.funCode >= 0 && normal) {
      pdu[1] = static_cast<uint8_t>(plan.funCode);
      changed = true;
    }
    // Rebuilding after all changes gives the reshaped reply a fresh CRC and the request's
    // transaction id.
    if (changed) reply = Frame(ctx, fd, tcp, request, pdu);
    if (plan.wrongId && tcp) {
      // Applied after the rebuild, which would otherwise restore the request's id: the id becomes
      // one less than the request's.
      const uint16_t id = static_cast<uint16_t>(Word(reply.data()) - 1);
      reply[0] = static_cast<uint8_t>(id >> 8);
      reply[1] = static_cast<uint8_t>(id & 0xFF);
    }
    // Corrupted only after any rebuild, which would otherwise recompute a valid CRC.
    if (plan.badCrc && !tcp) reply.back() ^= 0xFF;
  }
  // Keeps the reply before trailing bytes are added, so the late copy is the reply alone.
  const std::vector<uint8_t> answer = reply;
  // The trailing bytes are 0xA5, 0xA6, and so on, wrapping past 0xFF.
  for (int i = 0; i < plan.trailing; ++i) reply.push_back(static_cast<uint8_t>(0xA5 + i));
  SleepMs(plan.delayMs);
  Send(fd, tcp, reply, plan.gapMs);
  e.reply = reply;
  if (plan.lateMs >= 0 && !answer.empty()) {
    SleepMs(plan.lateMs);
    Send(fd, tcp, answer, 0);
  }
  // A write's effects take hold only after the reply and any late copy have been sent.
  Apply(after);
  Log(std::move(e));
}

}  // namespace sim

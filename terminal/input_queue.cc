/*
 * Buffers terminal bytes, runs them through the key decoder in pieces and keeps the resulting keys
 * in order. DecodePiece only returns events; the caller passes the keys back through HoldKey, and
 * TakeKey and TakePrint drain them. Decoding has to go on until the buffer is used up and one more
 * call returns nullopt, since that call empties the buffer and sets the deadlines Settle acts on.
 */
#include "terminal/input_queue.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include "display/terminal.h"

namespace korumba {

bool InputQueue::HasRoom() const { return undecoded_.size() - undecodedFrom_ < mostUndecodedBytes; }

void InputQueue::Add(std::string_view bytes) {
  if (bytes.find(static_cast<char>(interruptByte)) != std::string_view::npos) {
    throw Interruption{SIGINT};
  }
  undecoded_.append(bytes);
}

std::optional<std::vector<InputEvent>> InputQueue::DecodePiece(Clock::time_point now) {
  // Returning here leaves the deadlines alone, so idle calls cannot keep postponing the Esc
  // timeout.
  if (undecoded_.empty()) return std::nullopt;
  if (undecodedFrom_ < undecoded_.size()) {
    // Checked per piece, so the cap can be overshot: with 65535 keys held, a piece of 65536
    // letters still decodes, giving 131071.
    if (keys_.size() >= mostHeldKeys) return std::nullopt;
    const size_t size = std::min(bytesDecodedAtOnce, undecoded_.size() - undecodedFrom_);
    const std::string_view piece(undecoded_.data() + undecodedFrom_, size);
    undecodedFrom_ += size;
    return decoder_.Feed(piece);
  }
  undecoded_.clear();
  undecodedFrom_ = 0;
  // The timeouts count from the last byte, once no byte is left to decode.
  escapeDeadline_.reset();
  if (decoder_.HasPendingSequence()) escapeDeadline_ = now + escapeTimeout;
  SetReplyDeadline(now);
  return std::nullopt;
}

bool InputQueue::CanDecode() const {
  return undecodedFrom_ < undecoded_.size() && keys_.size() < mostHeldKeys;
}

void InputQueue::SetReplyDeadline(Clock::time_point now) {
  if (!decoder_.AwaitsReply()) {
    replyDeadline_.reset();
  } else if (!replyDeadline_) {
    // A running deadline is kept, so bytes that trickle in cannot prolong the wait.
    replyDeadline_ = now + replyTimeout;
  }
}

std::vector<InputEvent> InputQueue::Settle(Clock::time_point now) {
  std::vector<InputEvent> events;
  if (escapeDeadline_ && now >= *escapeDeadline_) {
    escapeDeadline_.reset();
    events = decoder_.Timeout();
    // A lone Esc that timed out makes the decoder await a reply, so that wait starts here.
    SetReplyDeadline(now);
  }
  if (replyDeadline_ && now >= *replyDeadline_) {
    replyDeadline_.reset();
    for (InputEvent& event : decoder_.ReplyTimeout()) events.push_back(std::move(event));
  }
  return events;
}

std::optional<InputQueue::Clock::time_point> InputQueue::NextDeadline() const {
  if (escapeDeadline_ && replyDeadline_) return std::min(*escapeDeadline_, *replyDeadline_);
  return escapeDeadline_ ? escapeDeadline_ : replyDeadline_;
}

void InputQueue::HoldKey(std::string key) { keys_.push_back(std::move(key)); }

void InputQueue::HoldPrint() {
  if (keys_.empty() || !keys_.back().empty()) keys_.emplace_back();
}

bool InputQueue::TakePrint() {
  if (keys_.empty() || !keys_.front().empty()) return false;
  keys_.pop_front();
  return true;
}

std::optional<std::string> InputQueue::TakeKey() {
  // A print in front blocks the keys behind it until TakePrint removes it.
  if (keys_.empty() || keys_.front().empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace korumba

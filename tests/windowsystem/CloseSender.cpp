#include "CloseSender.h"

#include "XServer.h"

namespace harness {

namespace {

// Often enough to land inside the wait that follows the line, and never late by more than a poll.
constexpr auto PollEvery = std::chrono::milliseconds(1);

} // namespace

CloseSender::CloseSender(Requests requests, Due due, unsigned long window, std::chrono::milliseconds delay)
    : m_thread([this, requests = std::move(requests), due = std::move(due), window, delay] {
          QByteArrayList received;
          while (!m_ended) {
              received = requests();
              if (due(received))
                  break;
              std::this_thread::sleep_for(PollEvery);
          }
          if (m_ended)
              return;
          std::this_thread::sleep_for(delay);
          m_receivedWhenSent = requests().size();
          m_sent = sendCloseMessage(window);
      }) {}

CloseSender::~CloseSender() {
    m_ended = true;
    m_thread.join();
}

} // namespace harness

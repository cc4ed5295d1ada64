#pragma once
// The inputs a message's check reads when it weighs one input against others: a value against
// the range given in other fields, a lower bound against the upper one. The window frames all
// of them (those the point uses), the help names them, and the message's line leads to the
// first (the value found outside, or the lower bound). A message not in the table is about the
// one input read when it was raised (RaisedMessage::field).
#include <span>
#include <string_view>

namespace tarikon::calc {

// Empty when the message is not in the table.
std::span<const std::string_view> messageFields(int n);

// The numbers the table holds, ascending (tests, help).
std::span<const int> messagesWithFields();

}  // namespace tarikon::calc

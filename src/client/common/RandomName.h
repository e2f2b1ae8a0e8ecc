// A random lord name from the name table: a first part, "的", and a last part.
#pragma once

#include <string>

namespace client {

class Client;

// Two rows drawn independently from 1 to 247: the `part1` of the first, "的", the `part3` of the second.
std::string RandomRoleName(Client& client);

}  // namespace client

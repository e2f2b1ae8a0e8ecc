// The parsed text of a reply as the request layer holds it, for decoders that read their fields in
// place. Only decoder sources include this header: it brings in the fast parser.
#pragma once

#include <simdjson.h>

namespace client::protocol {

class ReplyDocument {
public:
  explicit ReplyDocument(simdjson::ondemand::document& doc) : doc(doc) {}
  // Rewound before the decoder gets it; `seq` has been read.
  simdjson::ondemand::document& doc;
};

}  // namespace client::protocol

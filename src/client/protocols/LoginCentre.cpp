// The login centre's requests and reply.
#include "client/protocols/LoginCentre.h"

#include "host/core/Json.h"
#include "host/core/Text.h"
#include "host/net/HttpClient.h"

namespace client::protocol::centre {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  unsigned value = 0;
  for (char c : port) {
    if (!IsDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

// A DNS name or an IPv4 address: labels of letters, digits and inner hyphens, joined by dots.
bool IsHostName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  std::size_t label = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '.') {
      if (label == 0 || name[i - 1] == '-') return false;
      label = 0;
      continue;
    }
    if (!IsAlnum(c) && c != '-') return false;
    if (c == '-' && label == 0) return false;
    if (++label > 63) return false;
  }
  return label > 0 && name.back() != '-';
}

bool IsV6(std::string_view inside) {
  if (inside.size() < 2) return false;
  for (char c : inside)
    if (!IsHex(c) && c != ':' && c != '.') return false;
  return inside.find(':') != std::string_view::npos;
}

// The host part of "scheme://host[:port]/...", lower-cased; nothing when the address has user info.
std::optional<std::string> AuthorityHost(std::string_view rest) {
  const auto end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  if (authority.find('@') != std::string_view::npos || authority.empty()) return std::nullopt;
  std::string_view host = authority;
  if (host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = host.substr(0, close + 1);
  } else if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  std::string lower(host);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8, written as four decimal parts.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 2;
  std::size_t digits = 0;
  for (std::size_t i = 4; i < host.size(); ++i) {
    if (host[i] == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
    } else if (IsDigit(host[i]) && ++digits <= 3) {
    } else {
      return false;
    }
  }
  return parts == 4 && digits > 0;
}

std::string TextOf(const host::Json& value) {
  if (const auto s = host::AsString(&value)) return *s;
  return host::DumpJson(value);
}

}  // namespace

bool IsServerAddress(std::string_view address) {
  if (!address.empty() && address.front() == '[') {
    const auto close = address.find(']');
    if (close == std::string_view::npos || close + 1 >= address.size() || address[close + 1] != ':')
      return false;
    return IsV6(address.substr(1, close - 1)) && IsPort(address.substr(close + 2));
  }
  const auto colon = address.rfind(':');
  if (colon == std::string_view::npos) return false;
  return IsHostName(address.substr(0, colon)) && IsPort(address.substr(colon + 1));
}

bool IsCentreAddressAllowed(std::string_view address) {
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return false;
  if (StartsWithNoCase(address, "https://")) return AuthorityHost(address.substr(8)).has_value();
  if (StartsWithNoCase(address, "http://")) {
    const auto host = AuthorityHost(address.substr(7));
    return host && IsLoopback(*host);
  }
  return false;
}

std::optional<LoginCentreReply> LoginCentreReply::Decode(std::string_view text,
                                                         std::vector<std::string>& problems) {
  const auto json = host::ParseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  const host::Json* err = host::Field(*json, "err");
  if (!err) return std::nullopt;
  LoginCentreReply reply;
  const auto code = host::AsInt(err);
  reply.ok = code && *code == 0;
  if (const host::Json* result = host::Field(*json, "result"); result && !result->is_null()) {
    reply.result = TextOf(*result);
    reply.hasResult = true;
  }
  if (const host::Json* servers = host::Field(*json, "servers")) {
    if (!servers->is_array()) {
      problems.push_back("servers is not a list");
    } else {
      for (std::size_t i = 0; i < servers->size(); ++i) {
        const host::Json& s = (*servers)[i];
        const auto id = s.is_object() ? host::GetInt(s, "id") : std::nullopt;
        if (!id) {
          problems.push_back("server entry " + std::to_string(i) + " has no numeric id");
          continue;
        }
        ServerEntry entry;
        entry.id = *id;
        bool shaped = true;
        for (auto [key, field] :
             {std::pair{"name", &entry.name}, {"status", &entry.status}, {"host", &entry.host}}) {
          const host::Json* v = host::Field(s, key);
          if (!v || v->is_null()) continue;
          if (const auto t = host::AsString(v))
            *field = *t;
          else
            shaped = false;
        }
        if (!shaped) {
          problems.push_back("server " + host::FormatNumber(*id) +
                             " has a name, status or host that is not text");
          continue;
        }
        reply.servers.push_back(std::move(entry));
      }
    }
  }
  if (const host::Json* relates = host::Field(*json, "relates")) {
    if (!relates->is_array()) {
      problems.push_back("relates is not a list");
    } else {
      for (std::size_t i = 0; i < relates->size(); ++i) {
        const host::Json& r = (*relates)[i];
        if (!r.is_object()) {
          problems.push_back("relate entry " + std::to_string(i) + " is not an object");
          continue;
        }
        reply.relates.push_back({host::GetInt(r, "server")});
      }
    }
  }
  const host::Json* last = host::Field(*json, "last");
  if (last && last->is_null()) last = nullptr;
  reply.last = last ? host::AsInt(last) : std::nullopt;
  reply.lastText = last ? TextOf(*last) : std::string("nil");
  return reply;
}

std::string AccountQuery(std::string_view account, std::string_view password, std::string_view bundle) {
  host::QueryString q;
  q.Add("account", account)
      .Add("password", password)
      .Add("idfa", "1")
      .Add("version", "1.2")
      .Add("bundle", bundle);
  return q.Text();
}

std::string MarovelQuery(std::string_view sdkQuery, std::string_view bundle) {
  host::QueryString q;
  q.Add("idfa", "1").Add("version", "1.2").Add("bundle", bundle);
  if (sdkQuery.empty()) return q.Text();
  return std::string(sdkQuery) + "&" + q.Text();
}

std::string QuickQuery(std::string_view uid, std::string_view token, std::string_view version,
                       std::string_view bundle, std::string_view channelId) {
  host::QueryString q;
  q.Add("uid", uid).Add("token", token).Add("version", version).Add("bundle", bundle).Add("ccode", channelId);
  return q.Text();
}

std::string OverseasQuery(std::string_view userName, std::string_view token, std::string_view appId,
                          std::string_view version, std::string_view bundle) {
  host::QueryString q;
  q.Add("un", userName).Add("token", token).Add("appid", appId).Add("version", version).Add("bundle", bundle);
  return q.Text();
}

std::string Url(std::string_view centreAddress, std::string_view path, std::string_view query) {
  std::string url(centreAddress);
  url += path;
  url += '?';
  url += query;
  return url;
}

}  // namespace client::protocol::centre

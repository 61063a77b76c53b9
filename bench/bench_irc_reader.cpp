// Reader, parser and dispatch to one counting target over a realistic mix of server lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "irc/IrcSocket.h"

class CountingTarget : public FXObject {
  FXDECLARE(CountingTarget)
public:
  CountingTarget() {}
  long onEvent(FXObject*, FXSelector, void*) {
    count++;
    return 1;
  }
  unsigned long count = 0;
};

FXDEFMAP(CountingTarget) CountingTargetMap[] = {
    FXMAPFUNC(SEL_COMMAND, IrcSocket::ID_SERVER, CountingTarget::onEvent),
};
FXIMPLEMENT(CountingTarget, FXObject, CountingTargetMap, ARRAYNUMBER(CountingTargetMap))

namespace {

// About 70% messages, the rest numerics, membership changes and notices; some non-ASCII text.
std::string makeTraffic(int lines) {
  static const char* const mix[] = {
      ":alice!~alice@host-1.example.net PRIVMSG #vomel :did anyone try the new build yet?\r\n",
      ":bob!~bob@2001:db8::7 PRIVMSG #vomel :yes, works fine here on both machines\r\n",
      ":carol!carol@users.example PRIVMSG #vomel :caf\xC3\xA9 au lait \xE2\x98\x95 and "
      "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n",
      ":dave!~d@10.0.0.9 PRIVMSG #linux :has anyone seen the kernel regression in 6.8?\r\n",
      ":erin!erin@host PRIVMSG #vomel :http://example.com/some/long/path?with=query&and=more\r\n",
      ":frank!f@h PRIVMSG #vomel :ok\r\n",
      ":alice!~alice@host-1.example.net PRIVMSG #linux :\x01"
      "ACTION waves\x01\r\n",
      ":grace!g@h PRIVMSG #vomel :a somewhat longer message that goes on for a while to look like "
      "real chat text in a busy channel\r\n",
      ":irc.example.net 372 me :- Please read the network rules before joining channels\r\n",
      ":irc.example.net 353 me = #vomel :@alice +bob carol dave erin frank grace\r\n",
      ":heidi!~h@host JOIN :#vomel\r\n",
      ":ivan!~i@host PART #vomel :see you later\r\n",
      ":judy!~j@host QUIT :Quit: leaving\r\n",
      "PING :irc.example.net\r\n",
      ":irc.example.net NOTICE me :*** Server notice: load is normal\r\n",
      ":alice!~alice@host-1.example.net PRIVMSG #vomel :\xC3\xBC\xC3\xB6\xC3\xA4 non-ASCII text "
      "\xE6\x97\xA5\xE6\x9C\xAC\r\n",
      ":bob!~bob@2001:db8::7 PRIVMSG #vomel :short\r\n",
      ":carol!carol@users.example PRIVMSG #linux :what about the other one?\r\n",
      ":irc.example.net 332 me #vomel :Topic for the channel: be nice\r\n",
      ":kevin!k@h NOTICE #vomel :reminder: meeting at 10:00\r\n",
  };
  const int n = sizeof(mix) / sizeof(mix[0]);
  std::string out;
  for (int i = 0; i < lines; i++) out += mix[(i * 7) % n];
  return out;
}

void BM_ReadParseDispatch(benchmark::State& state) {
  const int lines = (int)state.range(0);
  const std::string traffic = makeTraffic(lines);
  CountingTarget target;
  IrcSocket sock(NULL, &target, 0, "CP1252", "");
  sock.setNickName("me");
  for (auto _ : state) {
    const char* p = traffic.data();
    size_t left = traffic.size();
    while (left > 0) {
      size_t n = left < 1023 ? left : 1023;  // one socket read at most
      sock.receiveBytes(p, (FXint)n);
      p += n;
      left -= n;
    }
  }
  benchmark::DoNotOptimize(target.count);
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)traffic.size());
  state.SetItemsProcessed((int64_t)state.iterations() * lines);
  state.counters["lines/s"] =
      benchmark::Counter((double)state.iterations() * lines, benchmark::Counter::kIsRate);
  state.counters["ns/line"] = benchmark::Counter(
      (double)state.iterations() * lines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::OneK::kIs1000);
}

}  // namespace

BENCHMARK(BM_ReadParseDispatch)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

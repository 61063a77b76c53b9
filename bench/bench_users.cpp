// Nick table and ignore test costs: silent WHO absorption in large channels, and
// reader plus parser throughput with and without a 50-entry ignore list.
#include <benchmark/benchmark.h>
#include <fx.h>

#include <string>

#include "irc/IrcSocket.h"

namespace {

class CountingTarget : public FXObject {
public:
  long count = 0;
  long handle(FXObject*, FXSelector, void*) override {
    ++count;
    return 1;
  }
};

std::string whoLines(int users) {
  std::string text;
  for (int i = 0; i < users; ++i) {
    const std::string n = std::to_string(i);
    text += ":irc.example.net 352 me #big u" + n + " host" + n +
            ".example.com irc.example.net nick" + n + (i % 7 ? " H" : " G") + " :0 Real Name " + n +
            "\r\n";
  }
  text += ":irc.example.net 315 me #big :End of WHO list.\r\n";
  return text;
}

// Whole WHO list of one channel, fed through the reader into an empty table.
void BM_SilentWho(benchmark::State& state) {
  const int users = (int)state.range(0);
  const std::string text = whoLines(users);
  for (auto _ : state) {
    state.PauseTiming();
    CountingTarget target;
    IrcSocket* socket = new IrcSocket(NULL, &target, 0, "ISO-8859-1", "");
    socket->addSilentRequest("who #big");
    state.ResumeTiming();
    socket->receiveBytes(text.data(), (FXint)text.size());
    state.PauseTiming();
    if (target.count != 1) state.SkipWithError("silent WHO was not silent");
    delete socket;
    state.ResumeTiming();
  }
  state.counters["lines/s"] =
      benchmark::Counter((double)users * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SilentWho)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Everyone of a large table quits, in an order unrelated to the table's.
void BM_QuitStorm(benchmark::State& state) {
  const int users = (int)state.range(0);
  const std::string who = whoLines(users);
  std::string quits;
  for (int i = 0; i < users; ++i) {
    // 7919 is prime and does not divide 10000, so every index comes up exactly once: 0, 7919,
    // 5838, 3757 and so on. A user count that is a multiple of 7919 would repeat some nicks and
    // miss others.
    const std::string n = std::to_string((i * 7919) % users);
    quits += ":nick" + n + "!u" + n + "@host QUIT :Ping timeout\r\n";
  }
  for (auto _ : state) {
    state.PauseTiming();
    CountingTarget target;
    IrcSocket* socket = new IrcSocket(NULL, &target, 0, "ISO-8859-1", "");
    socket->addSilentRequest("who #big");
    socket->receiveBytes(who.data(), (FXint)who.size());
    state.ResumeTiming();
    socket->receiveBytes(quits.data(), (FXint)quits.size());
    state.PauseTiming();
    // This mask fits every user, so an empty result shows that each quit found and removed its
    // entry.
    if (!socket->getNicksMatchingMask("*!*@*").empty()) state.SkipWithError("table not empty");
    delete socket;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QuitStorm)->Arg(10000)->Unit(benchmark::kMillisecond);

// A mix of traffic; most of the messages are checked against the ignore list.
std::string trafficLines(int count) {
  const char* const forms[] = {
      ":ann!a@host.example.com PRIVMSG #chan :hello there, how are you today?\r\n",
      ":bob_|away!~b@10.0.0.2 PRIVMSG #chan :\xc3\xa4 non-ASCII text \xe2\x82\xac\r\n",
      ":cid!c@h PRIVMSG me :a private word\r\n",
      ":dan!d@h NOTICE #chan :a notice\r\n",
      ":eve!e@h JOIN #chan\r\n",
      ":irc.example.net 372 me :- message of the day line\r\n",
      ":fay!f@h PRIVMSG #other :some more text in another channel\r\n",
      ":gus!g@h PART #chan :bye\r\n",
  };
  std::string text;
  // The 8 has to stay equal to the number of forms. 20000 lines hold each form 2500 times.
  for (int i = 0; i < count; ++i) text += forms[i % 8];
  return text;
}

void BM_Traffic(benchmark::State& state) {
  const int ignored = (int)state.range(0);
  const int lines = 20000;
  const std::string text = trafficLines(lines);
  CountingTarget target;
  IrcSocket socket(NULL, &target, 0, "ISO-8859-1", "");
  socket.setNickName("me");
  socket.setServerName("irc.example.net");
  FXArray<IgnoreUser> list;
  for (int i = 0; i < ignored; ++i) {
    IgnoreUser user;
    user.nick = FXStringFormat(i % 5 ? "spammer%d" : "troll%d*", i);
    user.channel = i % 3 ? "all" : "#chan,#other";
    user.server = i % 4 ? "all" : "*.example.net";
    list.append(user);
  }
  socket.setIgnoreList(list);
  for (auto _ : state) socket.receiveBytes(text.data(), (FXint)text.size());
  state.counters["lines/s"] =
      benchmark::Counter((double)lines * state.iterations(), benchmark::Counter::kIsRate);
  state.SetBytesProcessed((int64_t)text.size() * state.iterations());
}
BENCHMARK(BM_Traffic)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

// The search of the table for the users a ban mask hits.
void BM_BanMask(benchmark::State& state) {
  CountingTarget target;
  IrcSocket socket(NULL, &target, 0, "ISO-8859-1", "");
  socket.addSilentRequest("who #big");
  const std::string text = whoLines(10000);
  socket.receiveBytes(text.data(), (FXint)text.size());
  for (auto _ : state)
    benchmark::DoNotOptimize(socket.getNicksMatchingMask("*!u1*@host*.example.com"));
}
BENCHMARK(BM_BanMask)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

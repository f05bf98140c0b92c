// The cost of the event bus: one dispatch over 1, 4 and 16 handlers, and registration churn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/frame/EventDispatcher.h"
#include "game/frame/EventNames.h"

namespace {

struct Counter {
    int seen = 0;
    bool OnEvent(const cq::EventArgs& args) {
        seen += args.Int(0);
        return false;
    }
};

// Bound: 0 names the method at run time, EventHandler(obj, &C::M); 1 fixes it at compile time, Bind<&C::M>.
cq::EventHandler HandlerFor(Counter& c, bool bound) {
    return bound ? cq::EventHandler::Bind<&Counter::OnEvent>(&c) : cq::EventHandler(&c, &Counter::OnEvent);
}

void BM_Call(benchmark::State& state) {
    const auto handlers = static_cast<std::size_t>(state.range(0));
    const bool bound = state.range(1) != 0;
    cq::EventDispatcher bus;
    // Every other name on the bus too, so the lookup works on a realistic table.
    std::vector<Counter> others(cq::EventNames::kCount);
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (cq::EventNames::All()[i] != cq::EventNames::CoinChanged)
            bus.Register(cq::EventNames::All()[i], HandlerFor(others[i], bound), 200);
    }
    std::vector<Counter> counters(handlers);
    for (std::size_t i = 0; i < handlers; ++i)
        bus.Register(cq::EventNames::CoinChanged, HandlerFor(counters[i], bound), static_cast<int>(i));
    cq::EventArgs2Int args(1, 2);
    for (auto _ : state) {
        bus.Call(cq::EventNames::CoinChanged, args);
    }
    benchmark::DoNotOptimize(counters.front().seen);
    state.counters["per_handler"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<long>(handlers)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Call)->ArgsProduct({{1, 4, 16}, {0, 1}})->ArgNames({"handlers", "bound"});

void BM_CallInversely(benchmark::State& state) {
    const auto handlers = static_cast<std::size_t>(state.range(0));
    cq::EventDispatcher bus;
    std::vector<Counter> counters(handlers);
    for (std::size_t i = 0; i < handlers; ++i)
        bus.Register(cq::EventNames::EscapeKey, cq::EventHandler(&counters[i], &Counter::OnEvent), 200);
    for (auto _ : state) {
        bus.CallInversely(cq::EventNames::EscapeKey);
    }
    benchmark::DoNotOptimize(counters.front().seen);
    state.counters["per_handler"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<long>(handlers)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CallInversely)->Arg(16);

// A panel opening and closing: register and unregister one handler among `range` others of the name.
void BM_RegisterUnregister(benchmark::State& state) {
    const auto handlers = static_cast<std::size_t>(state.range(0));
    cq::EventDispatcher bus;
    std::vector<Counter> counters(handlers + 1);
    for (std::size_t i = 0; i < handlers; ++i)
        bus.Register(cq::EventNames::EscapeKey, cq::EventHandler(&counters[i], &Counter::OnEvent), 200);
    Counter& panel = counters.back();
    for (auto _ : state) {
        bus.Register(cq::EventNames::EscapeKey, cq::EventHandler(&panel, &Counter::OnEvent), 200);
        bus.Unregister(cq::EventNames::EscapeKey, cq::EventHandler(&panel, &Counter::OnEvent));
    }
}
BENCHMARK(BM_RegisterUnregister)->Arg(0)->Arg(16);

}  // namespace

BENCHMARK_MAIN();

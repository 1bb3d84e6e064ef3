// A small deterministic fuzzing driver for compilers without libFuzzer: runs the target on every
// seed file, then on a bounded number of mutated seeds. The same seed number gives the same
// inputs, so a finding is reproduced with --dump.
//
//   <driver> [--iterations N] [--seed S] [--dump K FILE] SEED_FILE_OR_FOLDER...
//
// The target supplies LLVMFuzzerTestOneInput and Fuzz_Tokens, the pieces that matter to its
// reader, so that mutations reach past the first syntax check.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Feeds a fuzz target first the seed files unchanged, then inputs made from them by random edits.
// main reads the options and the seeds, and hands the seeds to a Mutator, whose generator supplies
// every random choice, so each input depends on all the draws before it. With a dump number the
// driver makes the inputs up to that one and writes it to a file without running the target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Needs at least one entry, since a mutation indexes it with whatever pick returns.
extern const std::vector<std::string> Fuzz_Tokens;

namespace {

struct Options {
    long iterations = 20000;
    unsigned seed = 1;
    // Negative means no dump; the inputs are counted from 0.
    long dump = -1;
    std::string dump_file;
    std::vector<std::string> seeds;
};

// A file that cannot be opened yields an empty string, which still counts as a seed.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> read_seeds(const std::vector<std::string>& names) {
    std::vector<std::string> seeds;
    for (const std::string& name : names) {
        if (std::filesystem::is_directory(name)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(name))
                files.push_back(entry.path());
            // The order in which a directory is listed is unspecified, and seeds are picked by
            // position, so unsorted files would give other inputs for the same seed number. Names
            // from the command line keep their order, which must be the same when a finding is
            // reproduced.
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                seeds.push_back(read_bytes(file));
        } else {
            seeds.push_back(read_bytes(name));
        }
    }
    return seeds;
}

class Mutator {
public:
    Mutator(unsigned seed, const std::vector<std::string>& seeds)
        : m_random(seed), m_seeds(seeds) {}

    // Works on a copy of a seed and stacks one to four edits on it; the seeds themselves stay as
    // read.
    std::string next() {
        std::string input = m_seeds[pick(m_seeds.size())];
        int rounds = 1 + static_cast<int>(pick(4));
        for (int i = 0; i < rounds; ++i)
            mutate(input);
        return input;
    }

private:
    // The distribution includes both ends, hence bound - 1, which would wrap around for 0. The
    // standard does not fix how it turns draws into numbers, so a seed number repeats its inputs
    // only with the same standard library.
    std::size_t pick(std::size_t bound) {
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
    }

    void mutate(std::string& input) {
        // May equal the size, which lets the insertions append. The two cases that change a byte
        // in place must therefore test it first.
        std::size_t at = pick(input.size() + 1);
        switch (pick(8)) {
        case 0:
            if (at < input.size())
                input[at] = static_cast<char>(input[at] ^ (1 << pick(8)));
            break;
        case 1:
            if (at < input.size())
                input[at] = static_cast<char>(pick(256));
            break;
        case 2:
            input.insert(at, 1, static_cast<char>(pick(256)));
            break;
        case 3:
            // Removes 1 to 32 bytes; erase cuts the count at the end of the input.
            input.erase(at, 1 + pick(32));
            break;
        case 4: {
            std::size_t length = pick(64);
            // Copies up to 63 bytes of the input to another place in it. substr makes its own
            // string, so the insertion cannot disturb its source.
            input.insert(pick(input.size() + 1), input.substr(at, length));
            break;
        }
        case 5:
            input.insert(at, Fuzz_Tokens[pick(Fuzz_Tokens.size())]);
            break;
        case 6:
            input.resize(at);
            break;
        // Takes the last value, 7: the start of this input joined to the tail of a seed, possibly
        // the same one.
        default: {
            const std::string& other = m_seeds[pick(m_seeds.size())];
            std::size_t from = pick(other.size() + 1);
            input = input.substr(0, at) + other.substr(from);
            break;
        }
        }
    }

    std::mt19937 m_random;
    // A reference, so the seeds must outlive the mutator and stay unchanged while it is used.
    const std::vector<std::string>& m_seeds;
};

void run(const std::string& input) {
    // The result is ignored: a finding shows by the target ending the process.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option without its value fails this test and ends up as a seed name in the last
        // branch.
        if (arg == "--iterations" && i + 1 < argc)
            options.iterations = std::atol(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            options.seed = static_cast<unsigned>(std::atol(argv[++i]));
        else if (arg == "--dump" && i + 2 < argc) {
            options.dump = std::atol(argv[++i]);
            options.dump_file = argv[++i];
        } else
            options.seeds.push_back(arg);
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    std::vector<std::string> seeds = read_seeds(options.seeds);
    if (seeds.empty()) {
        std::cerr << "no seed files\n";
        return 2;
    }
    Mutator mutator(options.seed, seeds);
    if (options.dump >= 0) {
        std::string input;
        // Input K cannot be reached directly, because the generator's state comes from all the
        // inputs before it. For --dump 2 the loop makes 0, 1 and 2 and keeps the last.
        for (long i = 0; i <= options.dump; ++i)
            input = mutator.next();
        std::ofstream(options.dump_file, std::ios::binary) << input;
        return 0;
    }
    auto start = std::chrono::steady_clock::now();
    for (const std::string& seed : seeds)
        run(seed);
    // The count here is the K of --dump, as the seeds run above draw nothing from the generator.
    for (long i = 0; i < options.iterations; ++i)
        run(mutator.next());
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    std::cout << seeds.size() << " seeds and " << options.iterations << " mutations (seed "
              << options.seed << ") in " << spent.count() << " s, no fault\n";
    return 0;
}

// Pins the time zone and the regional settings before main(), so that no test depends on the machine.
#include <cstdlib>

namespace {

// A static object runs before the test main creates the application, which is when Qt first
// reads TZ and LC_ALL. A child run of this binary may ask for another locale.
const bool pinned = [] {
    setenv("TZ", "Europe/Budapest", 1);
    const char *childLocale = std::getenv("MIRELO_TEST_LC_ALL");
    setenv("LC_ALL", childLocale ? childLocale : "C", 1);
    unsetenv("LANGUAGE");
    return true;
}();

} // namespace

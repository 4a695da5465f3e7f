// Every allocation of the test program through operator new is counted, so
// that a test can tell that none happened while it watched.
#pragma once

namespace test_support {

// Allocations so far, on any thread.
long allocations_made();

}  // namespace test_support

// VB's Rnd and Randomize, for the services' pauses between retries.  Not for
// anything that needs to be unpredictable (passwords use libsodium).
#pragma once

namespace vb {

// The next number in [0, 1).
double Rnd();
// Reseeds from the clock, or from `seed`.
void Randomize();
void Randomize(double seed);

}  // namespace vb

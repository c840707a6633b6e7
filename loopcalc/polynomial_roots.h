// The roots of a real polynomial: the eigenvalues of its companion matrix (Eigen's real Schur
// decomposition), each polished afterwards by Newton's method on the polynomial itself. The
// polynomial should be scaled so that its roots lie near 1 (s = ωc·p for a loop); its
// coefficients may still span several decades. A repeated root comes back as equal roots.
#pragma once

#include <complex>
#include <vector>

#include "loopcalc/open_loop.h"

namespace loopcalc {

// As many roots as the degree (complex pairs both given); none for a constant.
std::vector<std::complex<double>> polynomialRoots(const Polynomial& p);

}  // namespace loopcalc

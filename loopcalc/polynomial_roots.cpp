#include "loopcalc/polynomial_roots.h"

#include <Eigen/Eigenvalues>
#include <cmath>

namespace loopcalc {
namespace {

using Complex = std::complex<double>;

// Newton's method from a root of the companion matrix: each step is kept while it lowers |p|,
// so that a root already as good as the arithmetic allows (a repeated one, say) stays put.
Complex polish(const Polynomial& p, const Polynomial& derivative, Complex z) {
  double residual = std::abs(p.at(z));
  for (int i = 0; i < 30 && residual > 0; ++i) {
    const Complex slope = derivative.at(z);
    if (slope == 0.0) break;
    const Complex next = z - p.at(z) / slope;
    const double nextResidual = std::abs(p.at(next));
    if (!(nextResidual < residual)) break;
    z = next;
    residual = nextResidual;
  }
  return z;
}

}  // namespace

std::vector<Complex> polynomialRoots(const Polynomial& p) {
  const int n = p.degree();
  if (n < 1) return {};
  const std::vector<double>& a = p.coefficients;
  const auto size = static_cast<Eigen::Index>(n);
  // The companion matrix of the monic polynomial, in upper Hessenberg form.
  Eigen::MatrixXd companion = Eigen::MatrixXd::Zero(size, size);
  for (int k = 0; k < n; ++k) {
    companion(0, k) = -a[static_cast<std::size_t>(n - 1 - k)] / a[static_cast<std::size_t>(n)];
  }
  for (Eigen::Index k = 1; k < size; ++k) companion(k, k - 1) = 1;
  const Eigen::EigenSolver<Eigen::MatrixXd> solver(companion, false);
  Polynomial derivative;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
    derivative.coefficients.push_back(static_cast<double>(k) * a[k]);
  }
  std::vector<Complex> roots;
  for (Eigen::Index k = 0; k < size; ++k) {
    roots.push_back(polish(p, derivative, solver.eigenvalues()[k]));
  }
  return roots;
}

}  // namespace loopcalc

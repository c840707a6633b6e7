#include "loopcalc/polynomial_roots.h"

#include <Eigen/Eigenvalues>
#include <cmath>
#include <limits>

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

Polynomial derivativeOf(const Polynomial& p) {
  Polynomial d;
  for (std::size_t k = 1; k < p.coefficients.size(); ++k) {
    d.coefficients.push_back(static_cast<double>(k) * p.coefficients[k]);
  }
  return d;
}

// Σ |a_k|·|z|^k: the size of the terms whose rounding |p(z)| cannot go below.
double termSize(const Polynomial& p, Complex z) {
  double sum = 0, power = 1;
  for (double c : p.coefficients) {
    sum += std::abs(c) * power;
    power *= std::abs(z);
  }
  return sum;
}

// A root of multiplicity m comes out of the eigenvalues as m roots spread by about
// (machine epsilon)^(1/m) of its size, too far apart to be told from distinct ones. A cluster of
// roots within kCluster of each other is taken for one repeated root when the (m-1)th derivative
// has a root near their mean at which p itself vanishes to its rounding: all of them become it.
constexpr double kCluster = 1e-4;

void joinRepeatedRoots(const Polynomial& p, std::vector<Complex>& roots) {
  std::vector<bool> seen(roots.size(), false);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (seen[i]) continue;
    std::vector<std::size_t> cluster{i};
    for (std::size_t j = i + 1; j < roots.size(); ++j) {
      if (!seen[j] && std::abs(roots[j] - roots[i]) <= kCluster * std::abs(roots[i])) {
        cluster.push_back(j);
      }
    }
    for (std::size_t j : cluster) seen[j] = true;
    if (cluster.size() < 2) continue;
    Complex mean = 0;
    for (std::size_t j : cluster) mean += roots[j];
    mean /= static_cast<double>(cluster.size());
    Polynomial d = p;
    for (std::size_t k = 1; k < cluster.size(); ++k) d = derivativeOf(d);
    const Complex joined = polish(d, derivativeOf(d), mean);
    const double rounding = 64 * std::numeric_limits<double>::epsilon() *
                            static_cast<double>(p.coefficients.size()) * termSize(p, joined);
    if (std::abs(joined - mean) <= kCluster * std::abs(mean) &&
        std::abs(p.at(joined)) <= rounding) {
      for (std::size_t j : cluster) roots[j] = joined;
    }
  }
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
  const Polynomial derivative = derivativeOf(p);
  std::vector<Complex> roots;
  for (Eigen::Index k = 0; k < size; ++k) {
    roots.push_back(polish(p, derivative, solver.eigenvalues()[k]));
  }
  joinRepeatedRoots(p, roots);
  return roots;
}

}  // namespace loopcalc

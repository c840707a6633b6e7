// The inputs the batch commands share: the mixer (--type, --fixed, --orders), the largest offset
// (--delta), the product set (--screen-products) and --format, registered on a command and checked
// into the state the screens would have built from the same answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/batch/table.h"
#include "mixchart/mixer_model.h"
#include "mixchart/state.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mixchart {

// Which products a command takes. Every product by default (the opposite-sign ones, then those
// whose N and M are both positive): an up-converter's wanted output and its LO + 2*IF spur are
// same-sign products, which the screens never visit. --screen-products limits the walk to the
// screens' opposite-sign set, for comparison with the screens. --all-signs, the earlier way to
// ask for every product, is still accepted and changes nothing.
struct ProductOptions {
  bool screenProducts = false;
  bool allSigns = false;
};

void addProductOptions(CLI::App& command, ProductOptions& options);

ProductSigns productSigns(const ProductOptions& options);

// The product set echoed with the inputs: "products" with "all" or "screen".
console::batch::Field productsField(ProductSigns signs);

// The fixed frequency named on the command line: "out", "lo" or "in"; none for any other name.
std::optional<FixedFrequency> fixedFrequencyNamed(std::string_view name);

// The options as parsed; numbers are read by the console's parser when the line is parsed.
struct MixerOptions {
  float type = 0;
  std::string fixed;      // WHICH=FREQ
  std::string orders;     // MIN-MAX
  bool withDelta = true;  // whether the command takes --delta
  float delta = 0;
  ProductOptions products;
  console::batch::Format format = console::batch::Format::Csv;
};

// Registers the options; withDelta false leaves out --delta (and its check) for the commands that
// look at a filter's band instead.
void addMixerOptions(CLI::App& command, MixerOptions& options, bool withDelta = true);

// The checked inputs: the state with the conversion type, the fixed frequency, the order range
// and spurDelta set as the screens set them, the walk's signs, and every input echoed with its
// parsed value. Throws console::batch::BadInput naming the option for a type other than 1 to 5,
// a --fixed that is not out, lo or in with a number, orders that are not whole numbers from 2 to
// 20 with MIN <= MAX, or a delta that is not above 0.
struct MixerInputs {
  State state;
  ProductSigns signs = ProductSigns::All;
  std::vector<console::batch::Field> fields;
};

MixerInputs checkMixerOptions(const MixerOptions& options);

// --orders MIN-MAX into inputs: minOrder, maxOrder and their echo ("min_order", "max_order").
// Throws BadInput as checkMixerOptions does.
void checkOrders(const std::string& text, MixerInputs& inputs);

}  // namespace mixchart

#include "gradescope.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "report_of.h"

namespace {

// The whole results.json of a cover with a product that is not prime, against a proven
// minimum of two products and four literals: it loses the prime and literal points.
TEST(Gradescope, WholeResultsForOneFolder) {
  folder_report report = report_of("f", not_prime_cover, worked_function);
  report.minimum = minimum_of(2, 4, true);
  report.minimum->cover = {{0, 1}, {1, 4}};  // a'b' + b'c
  EXPECT_EQ(gradescope_json(report, default_weights), R"json({
  "score": 80,
  "output": "f: Gratulacje program dziala poprawnie!!!!!!!",
  "tests": [
    {
      "name": "cover correct",
      "score": 60,
      "max_score": 60,
      "status": "passed",
      "output": "the cover is correct\nverdict: Gratulacje program dziala poprawnie!!!!!!! (the cover is correct: every one is covered and no zero is)\n"
    },
    {
      "name": "every product prime",
      "score": 0,
      "max_score": 10,
      "status": "failed",
      "output": "1 product not prime\nimplicants that are not prime:\n  product 0 (output.txt line 1, a'b'c'): not prime\n"
    },
    {
      "name": "no redundant product",
      "score": 10,
      "max_score": 10,
      "status": "passed",
      "output": "no product is redundant\n"
    },
    {
      "name": "as few products as the minimum",
      "score": 10,
      "max_score": 10,
      "status": "passed",
      "output": "this cover has 2 products, the proven minimum has 2 products\ncost: this cover 2 products, 5 literals; minimum 2 products, 4 literals, proven\na cover with 2 products and 4 literals exists\n"
    },
    {
      "name": "as few literals as the minimum",
      "score": 0,
      "max_score": 10,
      "status": "failed",
      "output": "this cover has 5 literals, the proven minimum has 4 literals\ncost: this cover 2 products, 5 literals; minimum 2 products, 4 literals, proven\na cover with 2 products and 4 literals exists\n"
    }
  ]
}
)json");
}

// The two cost tests against each kind of minimum, and the verdict's effect on them.
TEST(Gradescope, CostTestsPerMinimum) {
  struct Case {
    const char* name;
    const char* cover;
    std::optional<minimum_report> minimum;
    bool products_pass, literals_pass;
    std::string products_output_start;
  };
  const Case cases[] = {
      {"ProvenAndMet", worked_cover, minimum_of(2, 4, true), true, true,
       "this cover has 2 products, the proven minimum has 2 products\n"},
      {"ProvenAndMissed", not_prime_cover, minimum_of(1, 2, true), false, false,
       "this cover has 2 products, the proven minimum has 1 product\n"},
      {"NotProvenMet", worked_cover, minimum_of(2, 5, false), true, true,
       "this cover has 2 products, the best cover found has 2 products (the minimum is not "
       "proven: search cut by its work budget)\n"},
      {"NotProvenMissed", not_prime_cover, minimum_of(2, 4, false), true, false,
       "this cover has 2 products, the best cover found has 2 products (the minimum is not "
       "proven: search cut by its work budget)\n"},
      {"NoMinimumSearched", worked_cover, std::nullopt, true, true,
       "not judged: no minimum was searched for; a correct cover passes\n"},
      {"WrongCover", wrong_cover, minimum_of(2, 4, true), false, false,
       "the cover is wrong, so its cost is not compared with the minimum\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_report report = report_of("f", c.cover, worked_function);
    report.minimum = c.minimum;
    const judgement products = judge(report, criterion::products);
    EXPECT_EQ(products.passed, c.products_pass);
    EXPECT_EQ(products.headline + "\n", c.products_output_start);
    EXPECT_EQ(judge(report, criterion::literals).passed, c.literals_pass);
  }
}

TEST(Gradescope, UnreadableFolderFailsEveryTest) {
  folder_report report;
  report.folder = "gone";
  report.folder_error = "gone: no such folder";
  criterion_weights weights = default_weights;
  weights[1] = 2.5;  // fractions stay fractions
  EXPECT_EQ(gradescope_json(report, weights), R"json({
  "score": 0,
  "output": "gone: cannot be read",
  "tests": [
    {
      "name": "cover correct",
      "score": 0,
      "max_score": 60,
      "status": "failed",
      "output": "error: gone: no such folder\n"
    },
    {
      "name": "every product prime",
      "score": 0,
      "max_score": 2.5,
      "status": "failed",
      "output": "error: gone: no such folder\n"
    },
    {
      "name": "no redundant product",
      "score": 0,
      "max_score": 10,
      "status": "failed",
      "output": "error: gone: no such folder\n"
    },
    {
      "name": "as few products as the minimum",
      "score": 0,
      "max_score": 10,
      "status": "failed",
      "output": "error: gone: no such folder\n"
    },
    {
      "name": "as few literals as the minimum",
      "score": 0,
      "max_score": 10,
      "status": "failed",
      "output": "error: gone: no such folder\n"
    }
  ]
}
)json");
}

TEST(Gradescope, WeightsParsed) {
  struct Row {
    const char* text;
    std::optional<criterion_weights> weights;
    std::string error;
  };
  const Row rows[] = {
      {"correct=60,prime=10,irredundant=10,products=10,literals=10", default_weights, ""},
      {"correct=100,prime=0,irredundant=0,products=0,literals=0",
       criterion_weights{100, 0, 0, 0, 0, not_apart}, ""},
      {"literals=2.5", criterion_weights{60, 10, 10, 10, 2.5, not_apart}, ""},
      {"form=0", criterion_weights{60, 10, 10, 10, 10, 0}, ""},
      {"correct=50,form=20", criterion_weights{50, 10, 10, 10, 10, 20}, ""},
      {"", std::nullopt, "weight '' is not key=value"},
      {"correct", std::nullopt, "weight 'correct' is not key=value"},
      {"correct=60,", std::nullopt, "weight '' is not key=value"},
      {"style=5", std::nullopt,
       "unknown weight 'style' (known: correct, prime, irredundant, products, literals, form)"},
      {"prime=1,prime=2", std::nullopt, "weight 'prime' given twice"},
      {"prime=-1", std::nullopt, "weight 'prime' is not a non-negative number: '-1'"},
      {"prime=", std::nullopt, "weight 'prime' is not a non-negative number: ''"},
      {"prime=1.2.3", std::nullopt, "weight 'prime' is not a non-negative number: '1.2.3'"},
      {"prime= 5", std::nullopt, "weight 'prime' is not a non-negative number: ' 5'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string error;
    EXPECT_EQ(parse_weights(row.text, error), row.weights);
    EXPECT_EQ(error, row.error);
  }
}

// A correct cover in upper case: the checker's reading fails it; with the form weighed apart the
// logic earns its points and only the form's test fails. Without a form weight nothing changes.
TEST(Gradescope, FormWeighedApart) {
  const folder_report report = report_of("f", " A' B'   \n    B' C \n", worked_function);
  ASSERT_NE(report.intended, nullptr);
  const auto results = [&](const std::string& weights) {
    std::string error;
    return nlohmann::json::parse(gradescope_json(report, *parse_weights(weights, error)));
  };
  const nlohmann::json checker = results("correct=60");
  EXPECT_EQ(checker["score"], 0);
  EXPECT_EQ(checker["tests"].size(), 5u);
  const nlohmann::json apart = results("form=20");
  EXPECT_EQ(apart["score"], 100);  // no minimum searched: the cost tests pass a correct cover
  ASSERT_EQ(apart["tests"].size(), 6u);
  EXPECT_EQ(apart["tests"][0]["status"], "passed");
  EXPECT_EQ(apart["tests"][0]["output"].get<std::string>().rfind(
                "read line by line: the cover is correct\n", 0),
            0u);
  EXPECT_EQ(apart["tests"][5]["name"], "files well-formed");
  EXPECT_EQ(apart["tests"][5]["status"], "failed");
  EXPECT_EQ(apart["tests"][5]["max_score"], 20);
  // A well-formed file passes the form's test.
  const folder_report clean = report_of("f", worked_cover, worked_function);
  std::string error;
  const auto clean_results =
      nlohmann::json::parse(gradescope_json(clean, *parse_weights("form=20", error)));
  EXPECT_EQ(clean_results["score"], 120);
}

}  // namespace

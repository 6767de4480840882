// The help file's categories by name: the numbers of data/help.txt's "@category" lines,
// which every menu row, window and question gives for the help that F1 shows there.
#pragma once

namespace workspace::help {

enum Category : int {
  kEnteringData = 1,
  kSummaryStatistics = 2,
  kTTest = 3,
  kLinearRegression = 4,
  kDataFilesAndUtilities = 5,
  kFrequencyDistribution = 6,
  kAnalysisOfVariance = 7,
  kMannWhitney = 8,
  kLeaving = 9,
  kChoosingASet = 10,
  kNoWeighting = 11,
  kInstrumentalWeighting = 12,
  kStatisticalWeighting = 13,
  kGraphicsExport = 14,
  kEditorKeys = 15,
  kPrediction = 16,
  kTransformations = 17,
  kDataFileFormat = 18,
  kSignificanceLevels = 19,
  kResultsLog = 20,
  kOtherPackages = 21,
  kAssumptionChecks = 22,
  kScripts = 23,
  kReportPage = 24,
};

}  // namespace workspace::help

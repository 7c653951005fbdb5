// The tests of this folder read PDFs through the helper built with them,
// which is not where an installed program finds it.

#include "SarvuTuonti/tuonti/pdfprosessi.h"

#include <gtest/gtest.h>

namespace {

class PdfApuohjelma : public ::testing::Environment {
public:
    void SetUp() override { Nuottikuva::asetaPdfApuohjelma(QStringLiteral(TESSIVO_PDFSIVUT)); }
};

[[maybe_unused]] ::testing::Environment* const ympäristö = ::testing::AddGlobalTestEnvironment(new PdfApuohjelma);

} // namespace

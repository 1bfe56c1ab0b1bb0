// The equipment's figures against values worked by hand for common setups.

#include "optics/equipment.hpp"

#include <gtest/gtest.h>

namespace trident {
namespace {

struct Kit {
  const char* name;
  Equipment equipment;
  // Worked by hand: M = F × barlow / f, field = AFOV × 60 / M, pupil = D / M,
  // limit = 2.5 + 5 log10(D), Dawes = 116 / D.
  double magnification;
  double true_field_arcmin;
  double exit_pupil_mm;
  double limiting_magnitude;
  double dawes_arcsec;
};

const Kit setups[] = {
    // 8-inch f/10 SCT, 10 mm Plössl: 203.2×, 50° / 203.2 = 14.76′, 0.999 mm,
    // 2.5 + 5 × 2.30750 = 14.04, 0.571″.
    {"sct_8_inch_10_mm", {2032, 203.2, 10, 50, 1, {}}, 203.2, 14.764, 1.0, 14.04, 0.5709},
    // 80 mm f/6 refractor, 25 mm of 52°: 19.2×, 162.5′, 4.17 mm, 12.02, 1.45″.
    {"refractor_80_mm_25_mm", {480, 80, 25, 52, 1, {}}, 19.2, 162.5, 4.1667, 12.015, 1.45},
    // 10-inch f/4.7 Dobsonian, 9 mm of 82° with a 2× Barlow: 266.7×, 18.45′,
    // 0.953 mm, 14.52, 0.457″.
    {"dobsonian_10_inch_9_mm_barlow",
     {1200, 254, 9, 82, 2, {}},
     266.67,
     18.45,
     0.9525,
     14.524,
     0.4567},
    // A 16-inch: 4064 mm with a 6 mm of 68°: 677.3×, 6.02′, 0.600 mm, 15.54, 0.285″.
    {"sct_16_inch_6_mm", {4064, 406.4, 6, 68, 1, {}}, 677.33, 6.0236, 0.6, 15.545, 0.28543},
};

class EquipmentTable : public testing::TestWithParam<Kit> {};

TEST_P(EquipmentTable, GivesTheHandWorkedFigures) {
  const Kit& s = GetParam();
  const EyepieceView view = eyepiece_view(s.equipment);
  ASSERT_TRUE(view.magnification && view.true_field_arcmin && view.exit_pupil_mm &&
              view.limiting_magnitude && view.dawes_limit_arcsec);
  EXPECT_NEAR(*view.magnification, s.magnification, 0.01);
  EXPECT_NEAR(*view.true_field_arcmin, s.true_field_arcmin, 0.01);
  EXPECT_NEAR(*view.exit_pupil_mm, s.exit_pupil_mm, 0.001);
  EXPECT_NEAR(*view.limiting_magnitude, s.limiting_magnitude, 0.01);
  EXPECT_NEAR(*view.dawes_limit_arcsec, s.dawes_arcsec, 0.001);
}

INSTANTIATE_TEST_SUITE_P(CommonSetups, EquipmentTable, testing::ValuesIn(setups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Equipment, SaysOnlyWhatTheEquipmentGives) {
  // A scope without an aperture has a power and a field but no limit.
  Equipment no_aperture;
  no_aperture.scope_focal_mm = 1000;
  no_aperture.eyepiece_focal_mm = 20;
  EyepieceView view = eyepiece_view(no_aperture);
  EXPECT_NEAR(*view.magnification, 50, 1e-12);
  EXPECT_NEAR(*view.true_field_arcmin, 60, 1e-12);  // the default apparent field of 50°
  EXPECT_FALSE(view.limiting_magnitude || view.exit_pupil_mm || view.dawes_limit_arcsec);

  // A camera's known field wins over the eyepiece's; no eyepiece, no power.
  Equipment camera;
  camera.scope_focal_mm = 2000;
  camera.aperture_mm = 200;
  camera.field_arcmin = 12.5;
  view = eyepiece_view(camera);
  EXPECT_EQ(*view.true_field_arcmin, 12.5);
  EXPECT_FALSE(view.magnification || view.exit_pupil_mm);
  EXPECT_NEAR(*view.limiting_magnitude, 14.005, 0.001);

  EXPECT_FALSE(eyepiece_view({}).true_field_arcmin);
}

}  // namespace
}  // namespace trident

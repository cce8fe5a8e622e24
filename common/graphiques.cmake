# Chart wrapper, star forms and the suite's drawn pictures.
set(KV_COMMON_GRAPHIQUES
  KVCouleurs.h
  KVImages.h
  KVImages.cpp
  KV_Etoiles.h
  KV_Etoiles.cpp
  KV_PetitesEtoilesDlg.h
  KV_PetitesEtoilesDlg.cpp
  KVChiffreAnime.h
  KVChiffreAnime.cpp
  KVChart.h
  KVChart.cpp
  KVChartCalque.cpp
  KVChartStyle.h
)

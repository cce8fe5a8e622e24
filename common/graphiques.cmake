# Chart wrapper, star forms and the suite's drawn pictures.
set(KV_COMMON_GRAPHIQUES
)

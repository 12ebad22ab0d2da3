# The deck model, its operations, the dialect reader and writer, and ART prompts.
lumora_add_test(deck_dialect_tests
    SOURCES
        deck_model_test.cpp
        deck_parser_test.cpp
        deck_incremental_parse_test.cpp
        deck_writer_test.cpp
        art_prompt_block_test.cpp
    LIBS lumora_deck)

lumora_add_fuzz_target(deck_round_trip_fuzz
    SOURCES fuzz/deck_round_trip_fuzz.cpp
    LIBS lumora_deck
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus)

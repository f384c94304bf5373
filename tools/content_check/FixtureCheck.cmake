# Runs content_check on a tiny generated resources folder: first valid (it must pass),
# then with one fault per rule (it must print exactly the expected lines and fail).
# cmake -DCHECKER=<content_check> -DWORK=<scratch dir> -P FixtureCheck.cmake
set(languages English Chinese ChineseTraditional Korean Spanish French German Arabic SerboCroatian Japanese)

function(write_valid root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/Data/GlobalData.json [=[[{"Data": "150", "Type": "int"}, {"Data": 100, "Type": "int"}, {"Data": "3", "Type": "int"}]]=])
  file(WRITE ${root}/Data/Role.json [=[[
    {"Id": 0, "Model": "Role/Model/A", "Texture": "Texture/Skin/A", "Price": 0, "Name": "A"},
    {"Id": 1, "Model": "Role/Model/B", "Texture": "Texture/Skin/B", "Price": 10, "Name": "B"}]]=])
  file(WRITE ${root}/Data/name.json [=[["Ann Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal", "Ivy"]]=])
  file(WRITE ${root}/Data/Question.json [=[[
    {"Id": "q1", "Video": "Clip_A", "Subject": "cats", "AnswerId": 0},
    {"Id": "q2", "Video": "Clip_A", "Subject": "dogs", "AnswerId": 2},
    {"Id": "q3", "Video": "Clip_B", "Subject": "rain", "AnswerId": 1},
    {"Id": "q4", "Video": "Clip_B", "Subject": "rain", "AnswerId": 1}]]=])
  file(WRITE ${root}/Level/Video/Clips.json [=[[
    {"Clip": "Clip_A", "Subjects": ["cats", "dogs"]}, {"Clip": "Clip_B", "Subjects": ["rain"]}]]=])
  file(WRITE ${root}/Level/Video/Clip_A.webm "")
  file(WRITE ${root}/Level/Video/Clip_B.webm "")
  foreach(language ${languages})
    file(WRITE ${root}/Data/Question/Question_${language}.json [=[["One?", "Two, or?", "Three?", "Four?"]]=])
    file(WRITE ${root}/Data/Question/Options_${language}.json [=[["a,b", "a,b,c", "a,b", "a,b"]]=])
    file(WRITE ${root}/Data/Language/${language}.json [=[["Level {0}", "Hello"]]=])
  endforeach()
  file(WRITE ${root}/Data/Question/LanguageOnly.json [=[["q4"]]=])
  file(WRITE ${root}/Data/Level/Default.json [=[[["q1", "q2", "q3"], ["q2", "q3", "q4"]]]=])
  file(WRITE ${root}/Data/Level/Other.json [=[[["q1", "q2", "q3"]]]=])
  file(WRITE ${root}/Data/Language/Keys.json [=[["home_level", "hello"]]=])
endfunction()

function(run root expected_rc out_var)
  execute_process(COMMAND ${CHECKER} ${root} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "content_check exited with ${rc}, expected ${expected_rc}:\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

set(root ${WORK}/resources)
write_valid(${root})
run(${root} 0 out)
if(NOT out MATCHES "4 questions \\(3 two-board, 1 three-board\\), 10 of 10 languages")
  message(FATAL_ERROR "unexpected summary:\n${out}")
endif()

# One fault per rule.
file(WRITE ${root}/Data/GlobalData.json [=[[{"Data": "150", "Type": "int"}, {"Data": "x", "Type": "string"}]]=])
file(WRITE ${root}/Data/Role.json [=[[
  {"Id": 0, "Model": "Role/Model/A", "Texture": "Texture/Skin/A", "Price": 5, "Name": "A"},
  {"Id": 1, "Model": "Role/Model/B", "Texture": "Textures/B", "Price": 5, "Name": "B"}]]=])
file(WRITE ${root}/Data/name.json [=[["Ann Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal"]]=])
file(WRITE ${root}/Data/Question.json [=[[
  {"Id": "q1", "Video": "Clip_A", "Subject": "cats", "AnswerId": 0},
  {"Id": "q2", "Video": "Clip_A", "Subject": "dogs", "AnswerId": 2},
  {"Id": "q3", "Video": "Clip_B", "Subject": "rain", "AnswerId": 2},
  {"Id": "q4", "Video": "Clip_B", "Subject": "rain", "AnswerId": 1}]]=])
file(WRITE ${root}/Data/Question/Options_English.json [=[["a, b", "a,,c", "a,b", "a"]]=])
file(WRITE ${root}/Data/Question/Options_German.json [=[["a,b", "a,b", "a,b", "a,b"]]=])
file(WRITE ${root}/Data/Question/Question_French.json [=[["One?", "Two?", "Three?"]]=])
file(REMOVE ${root}/Data/Question/Options_Japanese.json)
file(WRITE ${root}/Data/Level/Other.json [=[[["q1", "q1", "q4", "q9"], ["q1", "q2"]]]=])
file(WRITE ${root}/Data/Language/Keys.json [=[["home_level", "home_level"]]=])
file(WRITE ${root}/Data/Language/Korean.json [=[["Level {1}", "Hello", "extra"]]=])
run(${root} 1 out)

set(expected [=[Data/GlobalData.json: element 1: Number_Level_Get must have the Type "int"
Data/GlobalData.json: element 2: missing: Number_LevelResult_AdReward must be an "int" element here
Data/Role.json: element 0: Price is 5; the first (default) skin costs 0
Data/Role.json: element 1: Texture "Textures/B" does not contain "Texture/Skin"
Data/Role.json: element 1: Price 5 does not rise above 5 of element 0
Data/name.json: element -: 7 entries: the list must divide into 8 equal blocks
Data/Question/Options_English.json: element 0: question "q1": option 1 " b" has a blank at its start or end (options are not trimmed)
Data/Question/Options_English.json: element 1: question "q2": option 1 is empty (a comma at an end or two in a row)
Data/Question/Options_English.json: element 2: question "q3": AnswerId 2 is not below the 2 options
Data/Question/Options_English.json: element 3: question "q4": 1 options; a question has 2 (two-board piece) or 3 (three-board piece)
Data/Question/Options_English.json: element 3: question "q4": AnswerId 1 is not below the 1 options
Data/Question/Options_Chinese.json: element 2: question "q3": AnswerId 2 is not below the 2 options
Data/Question/Options_ChineseTraditional.json: element 2: question "q3": AnswerId 2 is not below the 2 options
Data/Question/Options_Korean.json: element 2: question "q3": AnswerId 2 is not below the 2 options
Data/Question/Options_Spanish.json: element 2: question "q3": AnswerId 2 is not below the 2 options
Data/Question/Question_French.json: element 3: missing: "Data/Question" has 4 questions, this document 3; questions q4 and later are left out
Data/Question/Options_French.json: element 2: question "q3": AnswerId 2 is not below the 2 options
Data/Question/Options_German.json: element 1: question "q2": 2 options, English has 3 (the right answer's position is shared by all languages)
Data/Question/Options_German.json: element 1: question "q2": AnswerId 2 is not below the 2 options
Data/Question/Options_German.json: element 2: question "q3": AnswerId 2 is not below the 2 options
Data/Question/Options_Arabic.json: element 2: question "q3": AnswerId 2 is not below the 2 options
Data/Question/Options_SerboCroatian.json: element 2: question "q3": AnswerId 2 is not below the 2 options
Data/Question/Options_Japanese.json: element -: missing
Data/Level/Other.json: element 0: question "q1" is asked twice
Data/Level/Other.json: element 0: question "q4" is English/Chinese-only (Data/Question/LanguageOnly.json)
Data/Level/Other.json: element 0: question 3 "q9" is not in Data/Question
Data/Level/Other.json: element 1: 2 questions; a level has 3 to 5
Data/Language/Keys.json: element 1: key "home_level" is listed twice (first at element 0)
Data/Language/Korean.json: element 2: 3 texts for 2 keys: the table must be exactly as long as the keys
Data/Language/Korean.json: element 0: key "home_level": placeholders {1}, English has {0}
]=])
string(REGEX REPLACE "content_check: [^\n]*\n$" "" lines "${out}")
if(NOT lines STREQUAL expected)
  file(WRITE ${WORK}/expected.txt "${expected}")
  file(WRITE ${WORK}/actual.txt "${lines}")
  message(FATAL_ERROR "content_check printed other lines; compare ${WORK}/expected.txt and ${WORK}/actual.txt")
endif()

# Numbers beyond range are faults of their element, not a crash of the checker.
write_valid(${root})
file(WRITE ${root}/Data/Role.json [=[[
  {"Id": 0, "Model": "Role/Model/A", "Texture": "Texture/Skin/A", "Price": 0, "Name": "A"},
  {"Id": 1, "Model": "Role/Model/B", "Texture": "Texture/Skin/B", "Price": 1e999, "Name": "B"}]]=])
file(WRITE ${root}/Data/Question/Question_German.json [=[["One?", "Two, or?", "Three?", 1e999]]=])
run(${root} 1 out)
foreach(line [=[Data/Role.json: element 1: "Price" is 1.7976931348623157e+308, not a 32-bit integer]=]
             [=[Data/Question/Question_German.json: element 3: is a JSON number, not a string]=])
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "content_check did not report '${line}':\n${out}")
  endif()
endforeach()

# The keys against the code: a tiny program naming both keys passes; a key named only in a
# comment is unused, and a literal shaped like a key that the list lacks is missing.
write_valid(${root})
set(src ${WORK}/src)
file(REMOVE_RECURSE ${src})
foreach(folder app content game services framework platform)
  file(MAKE_DIRECTORY ${src}/${folder})
endforeach()
file(WRITE ${src}/game/Screen.cpp [=[// The screen's texts.
void Build() { Key(label, "home_level"); Say(R"(hello)"); Say("http://x", 'a'); }
]=])
run(${root} 0 out ${src})
if(NOT out MATCHES "keys checked against 1 source files; 0 violations")
  message(FATAL_ERROR "unexpected summary of the key check:\n${out}")
endif()
file(WRITE ${src}/game/Screen.cpp [=[// Once "hello" was said here.
void Build() { Key(label, "home_level"); }
/* "hello" */ void Tip() { Say('"', "home_levle"); }
]=])
run(${root} 1 out ${src})
set(expected [=[game/Screen.cpp:3: key "home_levle" is not in Data/Language/Keys.json
Data/Language/Keys.json: element 1: key "hello" is named nowhere in the code
]=])
string(REGEX REPLACE "content_check: [^\n]*\n$" "" lines "${out}")
if(NOT lines STREQUAL expected)
  message(FATAL_ERROR "the key check printed other lines:\n${out}")
endif()

# A question whose clip shows something else, a question with no subject, a clip nobody
# described and a described clip with no file: each is refused.
write_valid(${root})
file(WRITE ${root}/Data/Question.json [=[[
  {"Id": "q1", "Video": "Clip_A", "Subject": "teeth", "AnswerId": 0},
  {"Id": "q2", "Video": "Clip_A", "AnswerId": 2},
  {"Id": "q3", "Video": "Clip_C", "Subject": "rain", "AnswerId": 1},
  {"Id": "q4", "Video": "Clip_B", "Subject": "rain", "AnswerId": 1}]]=])
file(WRITE ${root}/Level/Video/Clips.json [=[[
  {"Clip": "Clip_A", "Subjects": ["cats", "dogs"]}, {"Clip": "Clip_B", "Subjects": []},
  {"Clip": "Clip_D", "Subjects": ["snow"]}]]=])
run(${root} 1 out)
foreach(line [=[Data/Question.json: element 0: question "q1" is about "teeth" but its clip "Clip_A" shows cats, dogs]=]
             [=[Data/Question.json: element 1: question "q2": no Subject]=]
             [=[Data/Question.json: element 2: question "q3": clip "Clip_C" is not listed in Level/Video/Clips.json]=]
             [=[Level/Video/Clips.json: element 1: clip "Clip_B": "Subjects" must be a list of at least one subject]=]
             [=[Level/Video/Clips.json: element -: clip "Clip_D" has no file in Level/Video]=])
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "content_check did not report '${line}':\n${out}")
  endif()
endforeach()
file(REMOVE ${root}/Level/Video/Clips.json)
run(${root} 1 out)
string(FIND "${out}" "Level/Video/Clips.json: element -: missing" at)
if(at EQUAL -1)
  message(FATAL_ERROR "content_check did not report the missing clip table:\n${out}")
endif()

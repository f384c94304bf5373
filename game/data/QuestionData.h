// The question table: ids, clips and right answers from "Data/Question", merged with the
// question texts and option lines of the player's language. The three documents may
// arrive in any order; the table answers lookups once all three are in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct QuestionDataNode {
    std::string Id;
    std::string Video; // clip "Level/Video/<Video>"
    std::string Subject; // what the question is about; its clip shows it (optional member)
    std::string Question; // in the player's language
    std::vector<std::string> Options; // board order; 2 options: the two-board piece
    int32_t AnswerId = 0; // index into Options
};

class QuestionData : public std::enable_shared_from_this<QuestionData> {
public:
    std::map<std::string, QuestionDataNode, std::less<>> dataMap;
    // Held only until the merge.
    std::vector<QuestionDataNode> list;
    std::vector<std::string> Qlist;
    std::vector<std::string> Olist;
    int32_t pTime = 3; // documents still expected

    // The table under "Question" in "GlobalData", created there on first use. Null (with
    // an error line) before the group exists.
    static std::shared_ptr<QuestionData> GetInstance();

    // Each takes one document and counts it down; the third one runs the merge. The
    // document names only label error lines.
    void Init(std::vector<QuestionDataNode> arr);
    void ParseQuestion(std::vector<std::string> _data, std::string_view document = "Data/Question/Question_");
    void ParseOptions(std::vector<std::string> _data, std::string_view document = "Data/Question/Options_");

    // Null before the merge or for an unknown id. Valid while the table lives.
    [[nodiscard]] const QuestionDataNode* GetData(std::string_view level) const;
    [[nodiscard]] static const QuestionDataNode* GetQuestion(std::string_view suitId);

    // The records of "Data/Question" ("Id", "Video", "AnswerId"; other members ignored).
    // A bad element is reported and kept as a record with an empty Id, which the merge
    // leaves out: the positions of the parallel language documents stay aligned.
    [[nodiscard]] static std::vector<QuestionDataNode> ParseList(
        std::string_view text, std::string_view document = "Data/Question");
    // Split at every ",", no trimming, empty pieces kept ("a,,b" gives three options).
    [[nodiscard]] static std::vector<std::string> SplitOptions(std::string_view line);

private:
    void CountDown();
    void Merge();
    std::string questionDocument_ = "Data/Question/Question_";
    std::string optionsDocument_ = "Data/Question/Options_";
};

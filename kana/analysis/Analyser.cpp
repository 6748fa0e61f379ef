#include "analysis/Analyser.h"

#include <mecab.h>

#include <charconv>

#include "platform/Platform.h"

namespace kana {

struct Analyser {
  mecab_model_t* model = nullptr;
  mecab_t* tagger = nullptr;
  mecab_lattice_t* lattice = nullptr;
};

void CloseAnalyser::operator()(Analyser* analyser) const {
  if (analyser->lattice != nullptr) mecab_lattice_destroy(analyser->lattice);
  if (analyser->tagger != nullptr) mecab_destroy(analyser->tagger);
  if (analyser->model != nullptr) mecab_model_destroy(analyser->model);
  delete analyser;
}

OpenedAnalyser OpenAnalyser(const std::string& dictionaryFolder) {
  OpenedAnalyser opened;
  const platform::DictionaryFolder prepared = platform::DictionaryWithSettings(dictionaryFolder, kDictionarySettings);
  if (prepared.folder.empty()) {
    opened.error = prepared.error;
    return opened;
  }
  const std::string& folder = prepared.folder;
  // "-r" names a settings file that must exist; the dictionary's own folder
  // holds one now, so MeCab reads no user or system settings.
  const std::string settings = folder + "/dicrc";
  const char* arguments[] = {"mecab", "-r", settings.c_str(), "-d", folder.c_str()};
  mecab_model_t* model = mecab_model_new(5, const_cast<char**>(arguments));
  if (model == nullptr) {
    const char* why = mecab_strerror(nullptr);
    opened.error = why != nullptr && why[0] != '\0' ? why : "cannot load " + dictionaryFolder;
    return opened;
  }
  opened.analyser.reset(new Analyser{model, mecab_model_new_tagger(model),
                                     mecab_model_new_lattice(model)});
  if (opened.analyser->tagger == nullptr || opened.analyser->lattice == nullptr) {
    opened.analyser.reset();
    opened.error = "cannot start MeCab on " + dictionaryFolder;
  }
  return opened;
}

namespace {

// The pieces of a text between separators: the comma-separated fields of a
// feature string, or the ':'-separated parts of a field that some entries
// give for several words at once (昔々 is ムカシ:ムカシ, accent 0/3:0/3).
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

int Number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The dictionary's features: part of speech and three subclasses,
// conjugation type and form, base form, reading, pronunciation,
// accent/morae, chain rule. Unknown words have only the first seven.
// An entry for several words gives one morpheme for each.
void ReadMorphemes(const mecab_node_t& node, std::size_t begin, std::vector<Morpheme>& morphemes) {
  Morpheme morpheme;
  morpheme.surface.assign(node.surface, node.length);
  morpheme.begin = begin;
  morpheme.spaceBefore = node.rlength > node.length;
  const std::vector<std::string_view> fields = Split(node.feature, ',');
  const auto field = [&](std::size_t index) {
    return index < fields.size() && fields[index] != "*" ? std::string(fields[index]) : std::string();
  };
  morpheme.partOfSpeech = field(0);
  morpheme.subclass1 = field(1);
  morpheme.subclass2 = field(2);
  morpheme.conjugationForm = field(5);
  morpheme.chainRule = field(10);
  if (fields.size() < 11) {
    morphemes.push_back(std::move(morpheme));
    return;
  }
  const std::vector<std::string_view> pronunciations = Split(fields[8], ':');
  const std::vector<std::string_view> accents = Split(fields[9], ':');
  for (std::size_t part = 0; part < pronunciations.size(); ++part) {
    Morpheme word = morpheme;
    if (part > 0) word.surface.clear(), word.spaceBefore = false;
    word.pronunciation = pronunciations[part] == "*" ? "" : std::string(pronunciations[part]);
    const std::string_view accent = part < accents.size() ? accents[part] : "*/*";
    const std::size_t slash = accent.find('/');
    if (slash != std::string_view::npos && accent != "*/*") {
      word.accent = Number(accent.substr(0, slash));
      word.morae = Number(accent.substr(slash + 1));
    }
    morphemes.push_back(std::move(word));
  }
}

}  // namespace

std::vector<Morpheme> Analyse(Analyser& analyser, std::string_view text,
                              const std::vector<FixedWord>& fixedWords) {
  std::vector<Morpheme> morphemes;
  mecab_lattice_clear(analyser.lattice);
  mecab_lattice_set_sentence2(analyser.lattice, text.data(), text.size());
  // A fixed word is a proper noun to the analysis, so the particles after
  // it are read as particles.
  for (const FixedWord& fixed : fixedWords) {
    mecab_lattice_set_feature_constraint(analyser.lattice, fixed.begin, fixed.end, "名詞,固有名詞,一般,*,*,*,*");
  }
  if (!mecab_parse_lattice(analyser.tagger, analyser.lattice)) return morphemes;
  std::size_t nextFixed = 0;
  for (const mecab_node_t* node = mecab_lattice_get_bos_node(analyser.lattice); node != nullptr;
       node = node->next) {
    if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
    const auto offset = static_cast<std::size_t>(node->surface - text.data());
    while (nextFixed < fixedWords.size() && fixedWords[nextFixed].begin < offset) ++nextFixed;
    if (nextFixed < fixedWords.size() && fixedWords[nextFixed].begin == offset &&
        fixedWords[nextFixed].end == offset + node->length) {
      Morpheme morpheme = fixedWords[nextFixed].morpheme;
      morpheme.surface.assign(node->surface, node->length);
      morpheme.spaceBefore = node->rlength > node->length;
      morpheme.begin = offset;
      morphemes.push_back(std::move(morpheme));
      continue;
    }
    ReadMorphemes(*node, offset, morphemes);
  }
  return morphemes;
}

}  // namespace kana

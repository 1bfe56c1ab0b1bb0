/*
 * Builds three texts from CommandDoc tables: a command's help, the manual page and a bash
 * completion script. Each is put together as one string and returned, with nothing printed and
 * nothing kept between calls. Small functions cut texts into lines, escape them for roff and list
 * option names, and the public functions combine their results. For the manual page and the
 * completion the first command is the program and the others its subcommands, so the order of the
 * span matters.
 */
#include "command_line/command_doc.hpp"

#include <algorithm>
#include <vector>

namespace trident {

namespace {

// The lines are views into `text`, which must outlive them. Empty lines are kept, but a closing
// line break opens no further one: "a\n\nb\n" gives "a", "" and "b". roff_paragraphs relies on the
// empty ones to part paragraphs.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the loop would not
    // end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// help_text both measures and prints with these words, so the column always fits what is shown. A
// flag has no value name and gives its name alone.
std::string option_words(const KnownOption& option) {
  std::string words(option.name);
  if (!option.value_name.empty()) words += " " + std::string(option.value_name);
  return words;
}

// Text for roff: backslashes and minus signs spelt out, and a line that
// would start with a control character kept as text.
std::string roff_text(std::string_view line) {
  std::string out;
  if (!line.empty() && (line.front() == '.' || line.front() == '\'')) out += "\\&";
  for (const char c : line) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      // roff may set a bare '-' as a hyphen, which cannot be pasted back as an option; --at is
      // written as \-\-at.
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

// Free text as man macros: each paragraph starts with .PP; its plain lines
// are filled, its indented lines set as they are.
std::string roff_paragraphs(std::string_view text) {
  // Two states run through the lines: whether .PP has been written for this paragraph, and whether
  // .nf is in force. A plain line, an indented one and a plain one come out as .PP, text, .nf,
  // text, .fi, text.
  std::string out;
  bool paragraph_open = false;
  bool setting = false;  // within .nf
  for (const std::string_view line : lines_of(text)) {
    // An empty line ends any .nf and writes no .PP itself; the next line with text does, so
    // several empty lines in a row still give one paragraph break.
    if (line.empty()) {
      if (setting) out += ".fi\n";
      setting = false;
      paragraph_open = false;
      continue;
    }
    if (!paragraph_open) {
      out += ".PP\n";
      paragraph_open = true;
    }
    const bool indented = line.front() == ' ';
    if (indented && !setting) out += ".nf\n";
    if (!indented && setting) out += ".fi\n";
    setting = indented;
    out += roff_text(line) + "\n";
  }
  // Notes often end with indented examples; without this the unfilled setting would run on into
  // whatever follows on the page.
  if (setting) out += ".fi\n";
  return out;
}

// .TP takes the next line as its tag and indents the text after it, so name and value share one
// line, the name bold and the value italic. Only the table's text goes through roff_text; the
// macros must keep their backslashes.
std::string roff_options(std::span<const KnownOption> options) {
  std::string out;
  for (const KnownOption& option : options) {
    out += ".TP\n\\fB" + roff_text(option.name) + "\\fR";
    if (!option.value_name.empty()) out += " \\fI" + roff_text(option.value_name) + "\\fR";
    out += "\n";
    for (const std::string_view line : lines_of(option.help)) {
      std::string_view trimmed = line;
      while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
      // Leading blanks are gone by now, because roff breaks a filled line at one that starts with
      // a blank.
      out += roff_text(trimmed) + "\n";
    }
  }
  return out;
}

// The usage lines without their "Usage:" word, set as they are.
// The command forms of a usage text, without the words beside them that say
// what each is for (they are the description's) and without the forms of
// `subcommands`, which give their own.
std::string roff_synopsis(std::string_view usage, std::span<const CommandDoc> subcommands) {
  std::string out = ".nf\n";
  for (std::string_view line : lines_of(usage)) {
    if (line.rfind("Usage:", 0) == 0) line.remove_prefix(6);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // Two blanks part a form from the words beside it. Where there are none, find gives npos and
    // the whole line stays.
    line = line.substr(0, line.find("  "));
    const bool a_form = line.rfind("trident", 0) == 0;
    // The blank added after the words keeps a subcommand from claiming a form of another whose
    // name merely begins the same way.
    const bool of_a_subcommand =
        std::any_of(subcommands.begin(), subcommands.end(), [&](const CommandDoc& command) {
          return line.rfind(std::string(command.words) + " ", 0) == 0;
        });
    if (a_form && !of_a_subcommand) out += roff_text(line) + "\n";
  }
  return out + ".fi\n";
}

// Changes ASCII letters alone, whatever the locale; other bytes pass through.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The word of a subcommand: "ephemeris" of "trident ephemeris".
std::string_view subcommand_word(const CommandDoc& command) {
  const std::size_t blank = command.words.find(' ');
  return blank == std::string_view::npos ? std::string_view{} : command.words.substr(blank + 1);
}

// Gives a blank-separated list such as "--at --output -o", which the completion script searches
// for a whole word. `wanted` is a plain function pointer, so a lambda passed here can capture
// nothing.
std::string joined_options(const CommandDoc& command, bool (*wanted)(const KnownOption&)) {
  std::string out;
  for (const KnownOption& option : command.options) {
    if (!wanted(option)) continue;
    if (!out.empty()) out += ' ';
    out += option.name;
    if (!option.short_name.empty()) out += ' ' + std::string(option.short_name);
  }
  return out;
}

}  // namespace

std::string help_text(const CommandDoc& command) {
  std::size_t column = 0;  // from the end of the indent
  for (const KnownOption& option : command.options) {
    column = std::max(column, option_words(option).size());
  }
  column += 2;  // the blanks between the longest option and its help
  // option_column counts from the start of the line, while `column` leaves out the indent of two:
  // 21 becomes 19. A value of 2 or less keeps the width worked out from the options.
  if (command.option_column > 2) column = command.option_column - 2;
  std::string text(command.usage);
  if (!command.description.empty()) text += "\n" + std::string(command.description);
  text += "\nOptions:\n";
  for (const KnownOption& option : command.options) {
    const std::string words = option_words(option);
    const std::vector<std::string_view> help = lines_of(option.help);
    text += "  " + words;
    // At column 19, words of up to 17 characters share the line with their help: "--at INSTANT"
    // has 12 and gets 7 blanks. Longer ones take their own line, which also keeps the unsigned
    // subtraction below from wrapping.
    const bool own_line = words.size() + 2 > column;
    for (std::size_t i = 0; i < help.size(); ++i) {
      if (i == 0 && !own_line) {
        text += std::string(column - words.size(), ' ');
      } else {
        text += "\n  " + std::string(column, ' ');
      }
      text += help[i];
    }
    text += "\n";
  }
  text += command.notes;
  return text;
}

std::string manual_page(std::span<const CommandDoc> commands, std::string_view version) {
  // front() needs at least one command, so an empty span gives an empty page.
  if (commands.empty()) return {};
  const CommandDoc& program = commands.front();
  std::string page;
  page += ".\\\" The manual page of " + std::string(program.words) +
          ", made from the tables of its --help texts.\n";
  page +=
      ".TH " + upper(program.words) + " 1 \"\" \"" + roff_text(version) + "\" \"User Commands\"\n";
  // The form "name \- summary" is the one the manual's index tools, such as whatis, read.
  page += ".SH NAME\n" + roff_text(program.words) + " \\- " + roff_text(program.summary) + "\n";
  page += ".SH SYNOPSIS\n";
  // The program's usage may list its subcommands' forms too; they are passed along to be left out
  // here, since the loop below writes each from its own usage.
  page += roff_synopsis(program.usage, commands.subspan(1));
  for (const CommandDoc& command : commands.subspan(1)) page += roff_synopsis(command.usage, {});
  page += ".SH DESCRIPTION\n" + roff_paragraphs(program.description);
  page += ".SH OPTIONS\n" + roff_options(program.options) + roff_paragraphs(program.notes);
  if (commands.size() > 1) {
    page += ".SH COMMANDS\n";
    for (const CommandDoc& command : commands.subspan(1)) {
      page += ".SS \"" + roff_text(command.words) + "\"\n";
      page += roff_text(command.summary) + ".\n";
      page += roff_paragraphs(command.description);
      // .RS indents the options beneath their command and .RE takes that back; unpaired, the
      // indent would carry on into the notes and the next command.
      page += ".PP\nOptions:\n.RS\n" + roff_options(command.options) + ".RE\n";
      page += roff_paragraphs(command.notes);
    }
  }
  return page;
}

std::string bash_completion(std::span<const CommandDoc> commands) {
  if (commands.empty()) return {};
  const std::string program(commands.front().words);
  const std::string function = "_" + program;
  std::string subcommands;
  for (const CommandDoc& command : commands.subspan(1)) {
    if (!subcommands.empty()) subcommands += ' ';
    subcommands += subcommand_word(command);
  }
  std::string script;
  script += "# bash completion for " + program + ", made from the tables of its --help texts.\n";
  script += function + "() {\n";
  script += "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n";
  script += "  local command= options= file_options= value_options=\n";
  // The first word counts as the command only once the cursor is past it; while it is still being
  // typed, the default branch applies.
  script += "  if ((COMP_CWORD > 1)); then command=${COMP_WORDS[1]}; fi\n";
  script += "  case $command in\n";
  // Each subcommand becomes one case branch. The names are put between single quotes, so a name in
  // the table must not contain one.
  for (const CommandDoc& command : commands.subspan(1)) {
    script += "    " + std::string(subcommand_word(command)) + ")\n";
    script += "      options='" + joined_options(command, [](const KnownOption&) { return true; }) +
              "'\n";
    script += "      file_options='" +
              joined_options(command, [](const KnownOption& o) { return o.value_is_file(); }) +
              "'\n";
    script += "      value_options='" +
              joined_options(command, [](const KnownOption& o) { return !o.value_name.empty(); }) +
              "' ;;\n";
  }
  const CommandDoc& top = commands.front();
  script += "    *)\n";
  script += "      command=\n";
  script +=
      "      options='" + joined_options(top, [](const KnownOption&) { return true; }) + "'\n";
  script += "      file_options='" +
            joined_options(top, [](const KnownOption& o) { return o.value_is_file(); }) + "'\n";
  script += "      value_options='" +
            joined_options(top, [](const KnownOption& o) { return !o.value_name.empty(); }) +
            "' ;;\n";
  script += "  esac\n";
  // File names are offered one a line, so that a name with a blank is one
  // word, and quoted as file names when put on the command line.
  script += "  if [[ -n $prev && \" $file_options \" == *\" $prev \"* ]]; then\n";
  script += "    local IFS=$'\\n'\n";
  script += "    compopt -o filenames 2>/dev/null\n";
  script += "    COMPREPLY=($(compgen -f -- \"$cur\"))\n";
  // The file test has to come before this one, because an option such as --output stands in both
  // lists. For other values nothing is offered.
  script += "  elif [[ \" $value_options \" == *\" $prev \"* ]]; then\n";
  script += "    COMPREPLY=()\n";
  script += "  elif [[ -z $command && $COMP_CWORD -eq 1 && $cur != -* ]]; then\n";
  script += "    COMPREPLY=($(compgen -W '" + subcommands + "' -- \"$cur\"))\n";
  script += "  else\n";
  script += "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n";
  script += "  fi\n";
  script += "}\n";
  script += "complete -F " + function + " " + program + "\n";
  return script;
}

}  // namespace trident

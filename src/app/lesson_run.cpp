#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "hosts/common/lesson.h"
#include "hosts/common/output_file.h"
#include "hosts/common/picture_file.h"
#include "hosts/common/worksheet.h"
#include "hosts/headless/headless_host.h"

namespace volt {

namespace {

// The lesson file's bytes, one more than the format allows at most, so that the reader sees a file too large.
std::string read_lesson_file(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw CommandLineError("the lesson " + message_excerpt(path) + " is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandLineError("cannot read the lesson " + message_excerpt(path));
  std::string text(max_lesson_bytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) throw CommandLineError("cannot read the lesson " + message_excerpt(path));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// One step's picture and trace, made before the run so that an output that cannot be written is known at once.
struct StepOutputs {
  std::unique_ptr<OutputFile> picture;
  std::unique_ptr<OutputFile> trace_file;
  std::unique_ptr<JsonTraceWriter> trace;
};

std::string in_folder(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

StepOutputs step_outputs(const Options& options, const std::string& name) {
  StepOutputs outputs;
  if (options.screenshot_dir) outputs.picture = std::make_unique<OutputFile>(in_folder(*options.screenshot_dir, name + ".png"));
  if (options.trace_dir) {
    outputs.trace_file = std::make_unique<OutputFile>(in_folder(*options.trace_dir, name + ".jsonl"));
    outputs.trace = std::make_unique<JsonTraceWriter>(outputs.trace_file->stream());
  }
  return outputs;
}

// A step's outputs: its values as the step shows them first (covered where it says so), and for a step with
// covered values, the same picture with them shown.
std::vector<StepOutputs> all_step_outputs(const Options& options, const Lesson& lesson, std::size_t index) {
  const std::string name = lesson_step_name(index + 1);
  std::vector<StepOutputs> outputs;
  outputs.push_back(step_outputs(options, name));
  if (lesson.steps[index].values == ValuesShown::covered)
    outputs.push_back(step_outputs(options, lesson_solution_name(index + 1)));
  return outputs;
}

// One run of the step's script; the same script gives the same picture, so the solution is a second run with the
// values shown.
void run_step_once(const Options& options, const Lesson& lesson, std::size_t index, ComputedValues values,
                   StepOutputs& outputs, int& status) {
  HeadlessHost host;
  auto platform = std::make_unique<Platform>(host);
  configure_run(*platform, options, KeyScript::parse(lesson.step_script(index)), outputs.trace.get(), RunKind::headless);
  platform->set_computed_values(values);
  status = std::max(status, run_program(*platform));
  if (outputs.picture) outputs.picture->write(picture_file(platform->frame(), {PictureFormat::png, options.picture_scale}));
}

void run_step(const Options& options, const Lesson& lesson, std::size_t index, int& status) {
  std::vector<StepOutputs> outputs = all_step_outputs(options, lesson, index);
  const bool covered = lesson.steps[index].values == ValuesShown::covered;
  run_step_once(options, lesson, index, covered ? ComputedValues::covered : ComputedValues::shown, outputs[0], status);
  if (covered) run_step_once(options, lesson, index, ComputedValues::shown, outputs[1], status);
  std::vector<OutputFile*> files;
  for (StepOutputs& step : outputs) {
    if (step.picture) files.push_back(step.picture.get());
    if (step.trace_file) files.push_back(step.trace_file.get());
  }
  commit_together(files, SignalsAfterwards::live);
}

// The worksheet beside the pictures, made before the steps run so that a sheet which cannot be written is known
// before any picture is.
std::unique_ptr<OutputFile> worksheet_output(const Options& options) {
  if (!options.screenshot_dir) return nullptr;
  const std::string path = in_folder(*options.screenshot_dir, std::string(worksheet_file_name));
  if (same_file(path, *options.lesson))
    throw CommandLineError("the worksheet " + message_excerpt(path) + " would replace the lesson");
  return std::make_unique<OutputFile>(path);
}

// Every step played as a --keys run of its script, each from a fresh start. A step's outputs become their files
// together once it has run, the worksheet once all have. The writer holds only a few files open at once, so every
// output of the lesson is tried first: one that cannot be written is reported before any is.
int run_headless_lesson(const Options& options, const Lesson& lesson) {
  const std::unique_ptr<OutputFile> worksheet = worksheet_output(options);
  for (std::size_t i = 0; i < lesson.steps.size(); ++i) all_step_outputs(options, lesson, i);
  int status = exit_ok;
  for (std::size_t i = 0; i < lesson.steps.size(); ++i) run_step(options, lesson, i, status);
  if (worksheet) {
    worksheet->stream() << lesson_worksheet(lesson);
    OutputFile* files[] = {worksheet.get()};
    commit_together(files, SignalsAfterwards::live);
  }
  return status;
}

}  // namespace

int run_lesson(const Options& options) {
  const std::string text = read_lesson_file(*options.lesson);
  Lesson lesson;
  try {
    lesson = parse_lesson(text);
  } catch (const LessonError& e) {
    // The window is what a teacher meets, so it says it in the program's own language.
    if (options.headless) throw CommandLineError("the lesson " + message_excerpt(*options.lesson) + ", " + e.what());
    std::cerr << "voltarikum: Stunde " << message_excerpt(*options.lesson) << ", " << message_line(e.german()) << "\n";
    return exit_bad_argument;
  }
  if (options.headless) return run_headless_lesson(options, lesson);
  return run_desktop_lesson(options, lesson);
}

}  // namespace volt

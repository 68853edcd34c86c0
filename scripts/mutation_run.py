"""Puts the small faults of a list into a scratch copy of the sources, one at a time, builds the
optimised program and its tests, and tells for each fault which test caught it, or that it
survived. scripts/mutate is the command; see there for the options.

The list (tests/mutation/faults.txt) is read line by line:

    # a comment
    covers FOLDER TEST...     the test programs that run for faults in files under the folder
    @ FILE: WHAT THE FAULT IS  starts a fault in that file
    tests TEST...             in a fault: these test programs instead of the folder's
    -TEXT                     a whole line of the file as it stands; several make a block
    +TEXT                     a line that takes the block's place; none deletes the block

A fault is found by its text, never by its line number, and the text must occur exactly once.
"""

import argparse
import errno
import os
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

# A fault that makes a test program hang is caught once the program takes this many times as long
# as it took without a fault, and at least the floor. A machine that grew busier meanwhile can slow a
# program down as much, so one that runs out of time runs again with as many times the time, and is
# caught only if it runs out of that too, or fails.
TIME_FACTOR = 5
TIME_FLOOR_SECONDS = 30
PATIENCE_FACTOR = 3


@dataclass
class Fault:
    number: int
    path: str
    summary: str
    find: list[str] = field(default_factory=list)
    replace: list[str] = field(default_factory=list)
    tests: list[str] = field(default_factory=list)


@dataclass
class Outcome:
    fault: Fault
    result: str  # "caught", "survived", "not found" or "does not build"
    detail: str = ""


class ListError(Exception):
    pass


def read_list(path: Path) -> list[Fault]:
    covers: list[tuple[str, list[str]]] = []
    faults: list[Fault] = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path}:{number}"
        if line.startswith("@ "):
            file_name, _, summary = line[2:].partition(": ")
            if not summary:
                raise ListError(f"{where}: a fault needs a file and, after ': ', what it is")
            faults.append(Fault(len(faults) + 1, file_name.strip(), summary.strip()))
        elif line.startswith("-") or line.startswith("+"):
            if not faults:
                raise ListError(f"{where}: a line of text before the first fault")
            fault = faults[-1]
            if line.startswith("-"):
                if fault.replace:
                    raise ListError(f"{where}: the text to find comes before its replacement")
                fault.find.append(line[1:])
            else:
                fault.replace.append(line[1:])
        elif line.startswith("covers "):
            folder, *tests = line.split()[1:]
            covers.append((folder.rstrip("/") + "/", tests))
        elif line.startswith("tests "):
            if not faults:
                raise ListError(f"{where}: 'tests' belongs to a fault")
            faults[-1].tests = line.split()[1:]
        elif line.strip() and not line.startswith("#"):
            raise ListError(f"{where}: cannot read this line")
    for fault in faults:
        if not fault.find:
            raise ListError(f"fault {fault.number} ({fault.path}) has no text to find")
        if not fault.tests:
            matching = [c for c in covers if fault.path.startswith(c[0])]
            if not matching:
                raise ListError(f"no 'covers' line names tests for {fault.path}")
            fault.tests = max(matching, key=lambda c: len(c[0]))[1]
    return faults


def block(lines: list[str]) -> str:
    return "".join(line + "\n" for line in lines)


def mutated(fault: Fault, text: str) -> tuple[str | None, str]:
    """The file's text with the fault put in, or None and why it cannot be."""
    find = block(fault.find)
    count = text.count(find)
    if count == 0:
        return None, "its text is no longer in the file"
    if count > 1:
        return None, f"its text occurs {count} times in the file"
    return text.replace(find, block(fault.replace)), ""


def tracked_files(source: Path) -> list[str]:
    listing = subprocess.run(
        ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        cwd=source, check=True, capture_output=True).stdout
    return [name for name in listing.decode().split("\0") if name and (source / name).is_file()]


def copy_tree(source: Path, scratch: Path) -> None:
    """Makes the scratch folder hold the sources as they are, leaving unchanged files alone so
    that the build there stays incremental."""
    names = tracked_files(source)
    wanted = set(names)
    for name in names:
        target = scratch / name
        origin = source / name
        if target.is_file() and target.read_bytes() == origin.read_bytes():
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(origin, target)
    for path in sorted(scratch.rglob("*"), reverse=True):
        relative = path.relative_to(scratch).as_posix()
        if relative == "build" or relative.startswith("build/"):
            continue
        if path.is_file() and relative not in wanted:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()


class Scratch:
    def __init__(self, folder: Path, jobs: int):
        self.folder = folder
        self.jobs = jobs
        # Paths below the copy hash as relative ones, so the copy shares the compiler cache.
        self.environment = dict(os.environ, CCACHE_BASEDIR=str(folder))
        self.timeouts: dict[str, float] = {}

    def run(self, command: list[str], timeout: float | None = None) -> subprocess.CompletedProcess:
        # In a session of its own, so that what it starts in turn ends with it.
        with self.start(command) as process:
            try:
                output, _ = process.communicate(timeout=timeout)
            except BaseException:
                os.killpg(process.pid, signal.SIGKILL)
                process.communicate()
                raise
            return subprocess.CompletedProcess(command, process.returncode, output)

    def start(self, command: list[str]) -> subprocess.Popen:
        # A program that was just linked may still be held open for writing for a moment.
        for attempt in range(10):
            try:
                return subprocess.Popen(command, cwd=self.folder, env=self.environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        text=True, errors="replace", start_new_session=True)
            except OSError as error:
                if error.errno != errno.ETXTBSY or attempt == 9:
                    raise
                time.sleep(1)
        raise AssertionError("unreachable")

    def configure(self) -> None:
        done = self.run(["cmake", "--preset", "release", "-DQX_TESTS=ON", "--log-level=WARNING"])
        if done.returncode != 0:
            sys.exit("The scratch copy does not configure:\n" + done.stdout[-4000:])

    def build(self, targets: list[str]) -> subprocess.CompletedProcess:
        return self.run(["cmake", "--build", "build/release", "-j", str(self.jobs), "--target",
                         "app", *targets])

    def first_failure(self, tests: list[str]) -> str | None:
        """The first test program of the list that fails, with its first failed test. The first
        call, without a fault, also learns how long each program may take."""
        for test in tests:
            program = [str(self.folder / "build/release/bin" / test)]
            started = time.monotonic()
            limit = self.timeouts.get(test)
            try:
                done = self.run(program, timeout=limit)
            except subprocess.TimeoutExpired:
                try:
                    done = self.run(program, timeout=PATIENCE_FACTOR * limit)
                except subprocess.TimeoutExpired:
                    return f"{test} (ran out of time)"
            self.timeouts.setdefault(
                test, max(TIME_FLOOR_SECONDS, TIME_FACTOR * (time.monotonic() - started)))
            if done.returncode != 0:
                return f"{test} ({failed_test_of(done.stdout)})"
        return None


def failed_test_of(output: str) -> str:
    for line in output.splitlines():
        for mark in ("[  FAILED  ] ", "FAILED: "):
            if line.startswith(mark):
                name = line[len(mark):].split()
                if name and "." in name[0]:
                    return name[0].rstrip(",")
    return "exit status"


def try_fault(scratch: Scratch, fault: Fault) -> Outcome:
    path = scratch.folder / fault.path
    if not path.is_file():
        return Outcome(fault, "not found", "the file is no longer there")
    original = path.read_bytes()
    text, reason = mutated(fault, original.decode("utf-8"))
    if text is None:
        return Outcome(fault, "not found", reason)
    try:
        path.write_text(text, encoding="utf-8")
        built = scratch.build(fault.tests)
        if built.returncode != 0:
            return Outcome(fault, "does not build", built.stdout[-2000:])
        caught = scratch.first_failure(fault.tests)
        return Outcome(fault, "caught", caught) if caught else Outcome(fault, "survived")
    finally:
        path.write_bytes(original)


def table(outcomes: list[Outcome]) -> str:
    rows = ["| # | file | fault | caught by |", "|---|---|---|---|"]
    for outcome in outcomes:
        fault = outcome.fault
        shown = outcome.detail if outcome.result == "caught" else f"**{outcome.result}**"
        if outcome.result == "not found":
            shown += f": {outcome.detail}"
        rows.append(f"| {fault.number} | {fault.path} | {fault.summary} | {shown} |")
    return "\n".join(rows)


def main() -> int:
    parser = argparse.ArgumentParser(prog="scripts/mutate", description=__doc__.split("\n\n")[0])
    parser.add_argument("-j", "--jobs", type=int, default=3, help="parallel compile jobs (3)")
    parser.add_argument("--list", type=Path, default=Path("tests/mutation/faults.txt"),
                        help="the list of faults")
    parser.add_argument("--scratch", type=Path,
                        default=Path(os.environ.get("TMPDIR", "/tmp")) / "quindarvel-mutation",
                        help="where the copy is built; kept, so that the next run is quicker")
    parser.add_argument("numbers", nargs="*", type=int, help="only the faults of these numbers")
    options = parser.parse_args()
    # Stopping the run puts the file that holds a fault back as it was.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("Stopped."))

    source = Path.cwd().resolve()
    scratch_folder = options.scratch.resolve()
    if scratch_folder == source or source in scratch_folder.parents:
        sys.exit("The scratch folder must lie outside the sources.")
    try:
        faults = read_list(options.list)
    except (ListError, OSError) as error:
        sys.exit(str(error))
    if options.numbers:
        faults = [fault for fault in faults if fault.number in options.numbers]

    began = time.monotonic()
    load_before = os.getloadavg()[0]
    scratch_folder.mkdir(parents=True, exist_ok=True)
    copy_tree(source, scratch_folder)
    scratch = Scratch(scratch_folder, options.jobs)
    scratch.configure()
    every_test = list(dict.fromkeys(test for fault in faults for test in fault.tests))
    print(f"Building the copy in {scratch_folder} and running {len(every_test)} test programs "
          "without a fault", flush=True)
    built = scratch.build(every_test)
    if built.returncode != 0:
        sys.exit("The copy does not build without a fault:\n" + built.stdout[-4000:])
    failing = scratch.first_failure(every_test)
    if failing:
        sys.exit(f"A test fails without any fault: {failing}")

    outcomes = []
    for fault in faults:
        started = time.monotonic()
        outcome = try_fault(scratch, fault)
        outcomes.append(outcome)
        said = outcome.detail if outcome.result == "caught" else outcome.result.upper()
        if outcome.result in ("not found", "does not build"):
            said += ": " + outcome.detail.strip().splitlines()[-1] if outcome.detail else ""
        print(f"{fault.number:3} {fault.path}: {fault.summary}\n    {said} "
              f"({time.monotonic() - started:.0f} s)", flush=True)
    print("\n" + table(outcomes))
    counts = {result: sum(o.result == result for o in outcomes)
              for result in ("caught", "survived", "not found", "does not build")}
    print("\n" + ", ".join(f"{count} {result}" for result, count in counts.items()) +
          f", in {(time.monotonic() - began) / 60:.0f} minutes with the load at "
          f"{load_before:.1f} when it began and {os.getloadavg()[0]:.1f} at the end")
    return 0 if counts["caught"] == len(outcomes) else 1


if __name__ == "__main__":
    sys.exit(main())

"""The compiler's command line: the schemas a compilation reads, and how it
writes its files."""

import io
import os
import shutil
import stat
import sys
import tempfile
import threading
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "schemac"))

import schemac  # noqa: E402
from output_files import write_if_changed  # noqa: E402


def schema_text(uri, imports=()):
    lines = [f'<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" targetNamespace="{uri}"',
             '            elementFormDefault="qualified">']
    for namespace, location in imports:
        lines.append(f'  <xsd:import namespace="{namespace}" schemaLocation="{location}"/>')
    lines.append("</xsd:schema>")
    return "\n".join(lines) + "\n"


class Depends(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def depends(self, schema):
        out = io.StringIO()
        with redirect_stdout(out):
            status = schemac.main(["--source-root", self.root, "--output", os.path.join(self.root, "out"),
                                   "--depends", schema])
        self.assertEqual(status, 0)
        return [os.path.relpath(line, self.root) for line in out.getvalue().splitlines()]

    def test_lists_the_schema_and_its_imports_transitively_each_once(self):
        # A diamond: the service imports two schemas that both import the base.
        uri = "http://q.example/Schemas/{}".format
        self.write("base/Base.xsd", schema_text(uri("Base")))
        self.write("left/Left.xsd", schema_text(uri("Left"), [(uri("Base"), "../base/Base.xsd")]))
        self.write("right/deep/Right.xsd", schema_text(uri("Right"), [(uri("Base"), "../../base/Base.xsd")]))
        self.write("service/Service.xsd", schema_text(uri("Service"), [(uri("Left"), "../left/Left.xsd"),
                                                                       (uri("Right"), "../right/deep/Right.xsd")]))
        self.write("other/Other.xsd", schema_text(uri("Other")))

        self.assertEqual(sorted(self.depends("service/Service.xsd")),
                         ["base/Base.xsd", "left/Left.xsd", "right/deep/Right.xsd", "service/Service.xsd"])
        self.assertEqual(self.depends("left/Left.xsd")[0], "left/Left.xsd")
        self.assertEqual(self.depends("base/Base.xsd"), ["base/Base.xsd"])


class Writing(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.path = os.path.join(self.folder, "sub", "Type.hpp")

    def test_writes_new_text_and_leaves_no_temporary_file(self):
        write_if_changed(self.path, "one\n")
        write_if_changed(self.path, "two\n")
        with open(self.path, encoding="utf-8") as written:
            self.assertEqual(written.read(), "two\n")
        self.assertEqual(os.listdir(os.path.dirname(self.path)), ["Type.hpp"])

    def test_writers_of_one_file_at_once_do_not_share_a_temporary_file(self):
        # Two builds (or two rules of one build) may write the same file at
        # the same moment; each must end with a whole file, and neither fail.
        errors = []

        def writer(text):
            try:
                for round_ in range(300):
                    write_if_changed(self.path, f"{text} {round_}\n" * 200)
            except Exception as error:  # noqa: BLE001 - reported below
                errors.append(error)

        threads = [threading.Thread(target=writer, args=(name,)) for name in ("left", "right", "up", "down")]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(errors, [])
        with open(self.path, encoding="utf-8") as written:
            lines = written.read().splitlines()
        self.assertEqual(len(lines), 200)
        self.assertEqual(len(set(lines)), 1)
        self.assertEqual(os.listdir(os.path.dirname(self.path)), ["Type.hpp"])

    def test_unchanged_text_leaves_the_file_untouched(self):
        write_if_changed(self.path, "same\n")
        os.utime(self.path, (1_000_000, 1_000_000))
        write_if_changed(self.path, "same\n")
        self.assertEqual(os.stat(self.path).st_mtime, 1_000_000)

    def test_written_files_get_the_usual_permissions(self):
        mask = os.umask(0o022)
        try:
            write_if_changed(self.path, "text\n")
        finally:
            os.umask(mask)
        self.assertEqual(stat.S_IMODE(os.stat(self.path).st_mode), 0o644)


if __name__ == "__main__":
    unittest.main()

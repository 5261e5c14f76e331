"""Writes generated files, or lists them. A file whose text did not change
is left untouched, so that a build recompiles only what a schema change
affects."""

import os
import tempfile
from typing import Callable, Dict


def write_if_changed(path: str, text: str):
    try:
        with open(path, encoding="utf-8") as existing:
            if existing.read() == text:
                return
    except FileNotFoundError:
        pass
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    # A temporary name of its own, in the same folder so that the rename is
    # atomic: two compilations writing the same file never share one.
    descriptor, temporary = tempfile.mkstemp(dir=folder, prefix=os.path.basename(path) + ".", suffix=".tmp")
    try:
        with os.fdopen(descriptor, "w", encoding="utf-8") as out:
            out.write(text)
        os.chmod(temporary, 0o666 & ~_umask())
        os.replace(temporary, path)
    except BaseException:
        try:
            os.unlink(temporary)
        except FileNotFoundError:
            pass
        raise


def _umask():
    # mkstemp makes the file readable by its owner only; a generated file gets
    # the permissions any other file written here would get.
    mask = os.umask(0)
    os.umask(mask)
    return mask


def list_or_write(output: str, files: Dict[str, Callable[[], str]], list_only: bool):
    """files: relative path -> what makes its text. Lists prints the paths
    below output, one per line, for the build to know them in advance."""
    for relative, make in files.items():
        path = os.path.join(output, relative)
        if list_only:
            print(path.replace(os.sep, "/"))
        else:
            write_if_changed(path, make())

"""What the generators' entry points share: the arguments that say where the
schemas are and where the files go, and how a refused schema is reported."""

import argparse
import sys
from typing import Callable

from schema_model import SchemaError


def argument_parser(description: str,
                    output_help: str = "the folder the generated files go below") -> argparse.ArgumentParser:
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--source-root", required=True, help="the folder the schema paths are relative to")
    parser.add_argument("--output", required=True, help=output_help)
    return parser


def exit_status(program: str, run: Callable[[], None]) -> int:
    """Runs run; a refused schema is reported on the error stream, as
    "program: error: path:line: what is wrong", and fails the program."""
    try:
        run()
    except SchemaError as error:
        print(f"{program}: error: {error}", file=sys.stderr)
        return 1
    return 0

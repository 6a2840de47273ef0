#!/usr/bin/env python3
"""The writer's tool's --check against small fixture catalogues: one that sits exactly on
every ration passes, and each of the others crosses exactly one ration by one step and is
named for it, and for nothing else."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOL = pathlib.Path(__file__).resolve().parents[2] / 'tools' / 'scene_stats.py'

# Two-line pages, so that they leave the one-line count alone.
# A plain syllable, one with a small kana, one after a pause, and a kana before the kanji
# it begins to read.
STUTTERS = [['「そ、それは困りますわ', '本当に困りますの」'],
            ['「ちょ、ちょっとお待ちなさい', '今のは無しですわ」'],
            ['「……わ、わたくしですの？', '存じませんでしたわ」'],
            ['「し、仕方ありませんわ', '今回だけですの」']]
SOUSUI = ['「総帥。予算の件です', '残りは、わずかです」']
YONJUU = ['「予算が四十円、足りませんわ', '困りましたの」']
HAJIMETE = ['「こんなの初めてですわ', '驚きましたの」']
DOCUMENT = [['「手紙を読みます。', '『一通目。拝啓、お元気ですか』'],
            ['「『二通目。前略、雨が続きます』', '以上です」']]
NARRATOR = ['本部は静かだった。']
SPEECH = ['「会議を始めますわ」']
ONE_LINE = ['「はいっス」']


def limits():
    """What a catalogue that sits exactly on every ration holds."""
    narrator = [i for i in range(101) if i % 5 < 3][:40]  # runs of three, 40 in all
    return {
        'stutter_early': list(range(0, 24)),  # 24 before 76 and 8 after: 32 in all
        'stutter_late': list(range(76, 84)),
        'sousui': list(range(30)),
        'narrator': narrator,
        'documents': list(range(10)),
        'yonjuu': [50] * 8,  # eight times, in one scene
        'hajimete': list(range(12)),
        'one_line': 450,
    }


def write_catalogue(folder, plan):
    extra = {i: [] for i in range(101)}
    for number, index in enumerate(plan['stutter_early'] + plan['stutter_late']):
        extra[index].append(STUTTERS[number % len(STUTTERS)])
    for key, page in (('sousui', SOUSUI), ('yonjuu', YONJUU), ('hajimete', HAJIMETE)):
        for index in plan[key]:
            extra[index].append(page)
    for index in plan['documents']:
        extra[index].extend(DOCUMENT)
    one_line = [plan['one_line'] // 101 + (1 if i < plan['one_line'] % 101 else 0)
                for i in range(101)]
    for index in range(101):
        first = NARRATOR if index in plan['narrator'] else SPEECH
        pages = [first] + extra[index] + [ONE_LINE] * (one_line[index] - 1)
        rows = '\n'.join(f'    /* {n} */ {{{{{", ".join(chr(34) + l + chr(34) for l in p)}}}}},'
                         for n, p in enumerate(pages, 1))
        (folder / f'scene_{index:03d}.cpp').write_text(
            f'constexpr ScenePage kPages[] = {{\n{rows}\n}};\n', encoding='utf-8')


def run_tool(*args):
    return subprocess.run([sys.executable, str(TOOL), *args], capture_output=True,
                          text=True, encoding='utf-8')


def broken_names(output):
    prefix = 'ration broken: '
    return {line[len(prefix):].split(': ')[0] for line in output.splitlines()
            if line.startswith(prefix)}


def one_past(name):
    plan = limits()
    if name == 'stutter openings':
        plan['stutter_early'].append(24)
    elif name == 'stutter openings in 76-100':  # still 32 in all
        plan['stutter_early'].pop()
        plan['stutter_late'].append(84)
    elif name == '総帥。 openings':
        plan['sousui'].append(30)
    elif name == 'narrator openings':  # a 41st, on its own
        plan['narrator'].append(100)
    elif name == 'narrator openings in a row':  # 0-3 in a row, still 40 in all
        plan['narrator'].remove(plan['narrator'][-1])
        plan['narrator'].append(3)
    elif name == 'documents read aloud':
        plan['documents'].append(10)
    elif name == '四十':
        plan['yonjuu'].append(60)
    elif name == '初めて':
        plan['hajimete'].append(12)
    elif name == 'one-line pages':
        plan['one_line'] -= 1
    return plan


RATIONS = ['stutter openings', 'stutter openings in 76-100', '総帥。 openings',
           'narrator openings', 'narrator openings in a row', 'documents read aloud', '四十',
           '初めて', 'one-line pages']


class RationCheck(unittest.TestCase):
    def check(self, plan):
        with tempfile.TemporaryDirectory() as folder:
            write_catalogue(pathlib.Path(folder), plan)
            return run_tool('--catalogue', folder, '--check')

    def test_a_catalogue_on_every_ration_passes(self):
        result = self.check(limits())
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(broken_names(result.stdout), set())

    def test_each_ration_crossed_by_one_is_named_alone(self):
        for name in RATIONS:
            with self.subTest(ration=name):
                result = self.check(one_past(name))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertEqual(broken_names(result.stdout), {name}, result.stdout)

    def test_the_families_are_counted_where_they_occur(self):
        # The fixture at the limits, as the tool prints it for a range.
        with tempfile.TemporaryDirectory() as folder:
            write_catalogue(pathlib.Path(folder), limits())
            result = run_tool('--catalogue', folder, '0-100')
        self.assertEqual(result.returncode, 0, result.stderr)
        families = {line[:27].strip(): line[27:].split()[0]
                    for line in result.stdout.split('\nfamily', 1)[1].splitlines()[1:]}
        self.assertEqual(families, {
            'stutter openings': '32', '総帥。 openings': '30', 'narrator openings': '40',
            'documents read aloud': '10', '四十': '8', '初めて (scenes)': '12',
            'one-line pages': '450'})
        self.assertIn('longest run here: 3, 0-2', result.stdout)
        self.assertIn('here in 76-100: 8', result.stdout)

    def test_check_takes_no_range_and_needs_a_folder(self):
        self.assertNotEqual(run_tool('--check', '0-50').returncode, 0)
        self.assertNotEqual(run_tool('--catalogue').returncode, 0)
        with tempfile.TemporaryDirectory() as folder:
            self.assertNotEqual(run_tool('--catalogue', folder + '/none', '--check').returncode, 0)


if __name__ == '__main__':
    unittest.main()

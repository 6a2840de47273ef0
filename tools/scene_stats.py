#!/usr/bin/env python3
"""Where the scenes stand against the writer's guide (docs/writing.md).

Reads the scene files as they are and prints, for the whole catalogue or a range:
each scene's pages and lines, who ends it (the narrator or a speaker) and whether it
ends on a time-jump or "still" coda, the recurring devices it spends, and slips of the
house rules a machine can see (a narrator page that borrows a speaker's word among them).
Then totals by device against the rations (Rei's announcing verbs counted as one family),
pages and lines by speaker, and who has the last word of each scene. Speakers are told
from the marks of each turn's first page, so the figures by speaker are a writer's
estimate, not a proof.

Below those, the families the guide rations over the whole collection, each with its
count, where it occurs and its ration:

- stutter openings: a turn whose first line opens on a syllable, a comma and the same
  syllable again (「そ、それは」, 「お、おーっほっほ」, also after 「……」), or on a kana, a
  comma and a kanji it begins to read (「し、仕方」; not あ, え or お, taken as
  interjections);
- Rei's 「総帥。」 openings: turns whose first line opens 「総帥。 (or 「……総帥。). The address
  is hers alone (the soldier says 総帥殿), so the mark counts, not the guessed speaker;
- scenes whose first page is the narrator's, with the longest run of them in a row;
- documents read aloud entry by entry. A scene counts when it names a document or its
  reading (手紙, 便箋, 議事録, 日報, 報告書, 領収書, レシート, 明細, 問診票, アンケート, 届,
  投票, 開票, 得票, カード, 名簿, 一覧, 読み上げ, 読みます, 朗読, 書いてあ, と書い, とあった,
  記され) and either quotes 『』 on at least two pages and numbers an entry somewhere
  (一通目, 二枚目, 三件目, 四つ目, 五日目, 第一条, 第一回, or a list 一、二、), or quotes
  『』 on at least three pages and on at least a quarter of its pages. Checked against the
  outside readers' count of the collection as it stood when the rule was made (5, 27, 32,
  39, 49, 52, 57, 58, 62, 72, 81, 82, 89, 91, 93, 98): it finds 15 of their 16, misses 5
  (the expenses counted in bed name no document) and adds 40, 43, 51, 70, 76 and 77
  (quoted chat, posters and signs, a notice with numbered articles). A writer's estimate,
  like the speakers;
- 四十 as a figure, every time it is written;
- scenes with 初めて;
- pages of one line.

--check reads every scene of the catalogue (a range is not taken), prints each ration
the collection breaks and exits 1 if it breaks any, 0 if it keeps them all. --catalogue
reads the scene files of another folder (scene_NNN.cpp) instead of scenes/catalogue.

    tools/scene_stats.py            all scenes
    tools/scene_stats.py 26-50      scenes 26 to 50
    tools/scene_stats.py 26-50 -v   also every page with its guessed speaker
    tools/scene_stats.py --check    the rations over 0-100: exit 1 naming each broken one
    tools/scene_stats.py --catalogue DIR [--check | range]   scenes from DIR
"""
import pathlib
import re
import sys

USAGE = __doc__.strip().splitlines()[-5:]
USAGE = 'usage:\n' + '\n'.join(USAGE)
CATALOGUE = pathlib.Path(__file__).resolve().parent.parent / 'scenes' / 'catalogue'
PAGE = re.compile(r'^\s*/\*\s*(\d+)\s*\*/\s*\{\{(.*)\}\}.*$')
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')

# Device: (pattern, what the guide allows over scenes 26 to 100, as text)
DEVICES = {
    '想定内': (r'想定内', 'at most 10 scenes'),
    'おーっほっほ': (r'お[ーぉ]*っ?ほっほ', 'about half the scenes, once each'),
    'うおー': (r'うお[ーお]', 'one scene in four'),
    '計算します': (r'計算します', 'one scene in four'),
    '議事録': (r'議事録に、?残しておきます', 'one scene in six, once each'),
    '以上です': (r'以上です', 'one scene in eight'),
    '却下です': (r'却下です', 'one scene in eight'),
    'ルサリオ': (r'ルサリオ', 'a device in one scene in five'),
    '三千二百十二円': (r'三千二百十二円', 'the fund as the base of a sum: one scene in ten'),
    '三年': (r'三年', 'as a figure: one scene in five'),
    '電車': (r'電車|列車|ガタンゴトン', 'the passing train is retired'),
    'コーヒー': (r'コーヒーメーカー|ギュイ', 'background only'),
    'カキ氷機': (r'[カか]キ?き?氷機|最終兵器', 'background only'),
}
CODA = re.compile(r'翌日|翌朝|翌週|翌月|翌年|その後|その夏|その冬|その年|その晩|その夜|以来|今も|今でも|'
                  r'いまも|今なお|今日も|まだ|数日後|次の日|それから')

# Rei's announcing verbs, as a family: 計算します and its kin on one of her pages.
ANNOUNCING = re.compile(r'(計算|確認|補足|集計|記録|報告|訂正)します|読み上げます')

# Words that mark a speaker; a narrator page should not borrow them (outside 『』).
BORROWED = re.compile(r'自分|ボク|わたくし|あたし|であります|っス')

# Marks that tell a speaker from the words of a page.
SPEAKERS = [
    ('兵卒', re.compile(r'であります|でありますか|自分[はがもの、]|殿[。、！？」]|殿$|いたします')),
    ('ふうな', re.compile(r'[っん]ス|ス[！？。」よかねー]|ス$|ボク|マジ|すげー|レイ先輩|兵卒くん|うお[ーお]')),
    ('大家', re.compile(r'あたし|しとくれ|お嬢ちゃん|あんた|だよ|だね|だい|かい[。？」]|かい$|ねえ|げる|ちまった|しな[。」]?$')),
    ('紗希', re.compile(r'わたくし|ですわ|ますわ|ですの(?!で)|ますの(?!で)|かしら|よろしくて|なさい|お[ーぉ]*っ?ほっほ|わ[！。」？…]|わ$|わね|わよ|のよ|のね|の？|でしたの|ですって|ではなくて|いかが|まして')),
    ('ハルト', re.compile(r'ぼく')),
    ('会長', re.compile(r'(?<![くさ])わし[がはもの、]|じゃよ|かのう|のう[。」？]|のう$')),
    ('レイ', re.compile(r'^「?(……)?(総帥|ふうなさん|兵卒さん)。|計算します|議事録|以上です|却下です|です|ます|ました|ません|では？')),
]
NARRATION_END = re.compile(r'(た|だ|である|ない|いる|った|ていた|る)。$')

HOUSE_SLIPS = [
    (re.compile(r'。」'), '。 before 」'),
    (re.compile(r'^[ 　]|[ 　]$'), 'a line begins or ends with a space'),
    (re.compile(r'[\uff61-\uff9f]'), 'half-width katakana'),
    (re.compile(r'みなさん|頁|かき氷|静まりかえ|だれ'), 'orthography'),
]

# The families rationed over the whole collection (see the docstring).
SMALL_KANA = 'ぁぃぅぇぉゃゅょゎァィゥェォャュョヮ'
# The same syllable twice, or a kana before a kanji that it begins to read (「し、仕方」,
# 「へ、兵卒」); あ, え and お before a kanji are taken for interjections (「あ、誰か」).
STUTTER = re.compile(rf'^「+(?:…+)?(?:(.[{SMALL_KANA}]?)、\1|[いうか-ゖ]、[\u4e00-\u9fff])')
SOUSUI = re.compile(r'^「+(?:…+)?総帥。')
DOCUMENT_NAMED = re.compile(r'手紙|便箋|議事録|日報|報告書|領収書|レシート|明細|問診票|アンケート|届|'
                            r'投票|開票|得票|カード|名簿|一覧|読み上げ|読みます|朗読|書いてあ|と書い|'
                            r'とあった|記され')
KANJI_NUMBER = '一二三四五六七八九十百千'
ENTRY_NUMBER = re.compile(rf'[{KANJI_NUMBER}]+(?:通|枚|件|つ|日|項|票|行|冊)目|'
                          rf'第[{KANJI_NUMBER}]+[条項号回]|(?:^|[「。、『\s])[{KANJI_NUMBER}]、')


def reads_a_document(pages):
    """Whether a scene reads a document aloud entry by entry (the rule in the docstring)."""
    lines = [line for lines in pages for line in lines]
    if not pages or not any(DOCUMENT_NAMED.search(line) for line in lines):
        return False
    quoting = sum(1 for lines in pages if any('『' in line for line in lines))
    numbered = any(ENTRY_NUMBER.search(line) for line in lines)
    return (quoting >= 2 and numbered) or (quoting >= 3 and 4 * quoting >= len(pages))


def read_scene(path):
    pages = []
    for text in path.read_text(encoding='utf-8').splitlines():
        match = PAGE.match(text)
        if match:
            pages.append([s.replace('\\"', '"') for s in STRING.findall(match.group(2))])
    return pages


def speaker_of(lines, previous):
    """Guess who speaks a page: a speaker, 'narrator', or the previous speaker."""
    if not lines:
        return 'empty'
    opens = lines[0].startswith('「')
    if lines[0].startswith('「「'):
        return 'together'
    text = '\n'.join(lines)
    # A page that does not open a speech, after a closed turn or the narrator, and that ends
    # like narration, is the narrator's, whatever words it borrows.
    if (not opens and '「' not in text and NARRATION_END.search(lines[-1])
            and previous in (None, 'narrator', 'empty', 'closed')):
        return 'narrator'
    # A document read aloud speaks in its writer's words, not its reader's.
    spoken = [re.sub(r'『[^』]*』?', '', line) for line in lines]
    for name, marks in SPEAKERS:
        if any(marks.search(line) for line in spoken):
            if opens or name != 'レイ':
                return name
    if opens:
        return 'unknown'
    if previous not in (None, 'narrator', 'empty') and not NARRATION_END.search(lines[-1]):
        return previous
    if NARRATION_END.search(lines[-1]) or '「' not in text:
        return 'narrator'
    return previous or 'narrator'


def announces(lines):
    """Whether Rei announces what she is doing on this page (計算します and its family)."""
    return any(ANNOUNCING.search(line) for line in lines)


def analyse(index, pages):
    speakers, previous = [], None
    for lines in pages:
        closed = (previous_closed(pages, len(speakers))
                  and previous not in (None, 'narrator', 'empty'))
        who = speaker_of(lines, 'closed' if closed else previous)
        if who == 'closed':  # no mark of its own after a closed turn: the narrator's
            who = 'narrator'
        previous = who
        speakers.append(who)
    last = len(pages) - 1
    while last > 0 and not pages[last]:
        last -= 1
    ending = speakers[last] if pages else '-'
    text = '\n'.join(line for lines in pages for line in lines)
    devices = {name: len(re.findall(pattern, text)) for name, (pattern, _) in DEVICES.items()}
    coda = ending == 'narrator' and bool(CODA.search(' '.join(pages[last])))
    devices['宣言'] = sum(1 for who, lines in zip(speakers, pages)
                        if who == 'レイ' and announces(lines))
    slips = []
    for number, lines in enumerate(pages, 1):
        for line in lines:
            for pattern, what in HOUSE_SLIPS:
                if pattern.search(line):
                    slips.append(f'p{number} {what}: {line}')
        who = speakers[number - 1]
        if who in ('レイ', 'narrator') and any('！' in line for line in lines):
            slips.append(f'p{number} ！ from {who}: {lines[0]}')
        if who == 'unknown':
            slips.append(f'p{number} no speaker mark: {lines[0]}')
        if who == 'narrator':
            outside = re.sub(r'『[^』]*』?', '', ''.join(lines))
            borrowed = BORROWED.search(outside)
            if borrowed:
                slips.append(f'p{number} the narrator borrows {borrowed.group(0)}: {lines[0]}')
    families = {
        'stutters': [n for n, lines in enumerate(pages, 1) if lines and STUTTER.search(lines[0])],
        'sousui': [n for n, lines in enumerate(pages, 1) if lines and SOUSUI.search(lines[0])],
        'opens_on_narrator': bool(speakers) and speakers[0] == 'narrator',
        'document': reads_a_document(pages),
        'yonjuu': text.count('四十'),
        'hajimete': '初めて' in text,
    }
    return {
        'families': families,
        'index': index, 'pages': len(pages), 'lines': sum(len(p) for p in pages),
        'shape': [sum(1 for p in pages if len(p) == n) for n in range(4)],
        'ending': ending, 'coda': coda, 'devices': devices, 'slips': slips,
        'speakers': speakers, 'page_lines': pages,
    }


def previous_closed(pages, number):
    """Whether the page before page index `number` ends its speech with 」."""
    return number > 0 and bool(pages[number - 1]) and pages[number - 1][-1].endswith('」')


def parse_range(argument):
    if not argument:
        return 0, 100
    first, _, last = argument.partition('-')
    if not first.isdigit() or not (last or first).isdigit():
        sys.exit(f'scene_stats: not a scene or a range of scenes: {argument}\n{USAGE}')
    return int(first), int(last or first)


def narrator_runs(scenes):
    """Runs of scenes in a row (by number) whose first page is the narrator's: (first, last)."""
    runs = []
    for s in scenes:
        if not s['families']['opens_on_narrator']:
            continue
        if runs and runs[-1][1] == s['index'] - 1:
            runs[-1][1] = s['index']
        else:
            runs.append([s['index'], s['index']])
    return [tuple(run) for run in runs]


def longest_run(scenes):
    runs = narrator_runs(scenes)
    return max(runs, key=lambda run: run[1] - run[0]) if runs else None


def run_length(run):
    return run[1] - run[0] + 1 if run else 0


def rations(scenes):
    """Each rationed family over the scenes it is rationed on: (name, count, kept, ration)."""
    whole = [s for s in scenes if 0 <= s['index'] <= 100]
    late = [s for s in whole if s['index'] >= 76]
    stutters = sum(len(s['families']['stutters']) for s in whole)
    late_stutters = sum(len(s['families']['stutters']) for s in late)
    sousui = sum(len(s['families']['sousui']) for s in whole)
    openings = sum(1 for s in whole if s['families']['opens_on_narrator'])
    run = run_length(longest_run(whole))
    documents = sum(1 for s in whole if s['families']['document'])
    yonjuu = sum(s['families']['yonjuu'] for s in whole)
    hajimete = sum(1 for s in whole if s['families']['hajimete'])
    one_line = sum(s['shape'][1] for s in whole)
    return [
        ('stutter openings', stutters, stutters <= 32, 'at most 32 over 0-100'),
        ('stutter openings in 76-100', late_stutters, late_stutters <= 8, 'at most 8 in 76-100'),
        ('総帥。 openings', sousui, sousui <= 30, 'at most 30'),
        ('narrator openings', openings, openings <= 40, 'at most 40 scenes'),
        ('narrator openings in a row', run, run <= 3, 'never more than three in a row'),
        ('documents read aloud', documents, documents <= 10, 'at most 10 scenes'),
        ('四十', yonjuu, yonjuu <= 8, 'at most 8 times'),
        ('初めて', hajimete, hajimete <= 12, 'in at most 12 scenes'),
        ('one-line pages', one_line, one_line >= 450, 'at least 450 over 0-100'),
    ]


def check(scenes):
    broken = [r for r in rations(scenes) if not r[2]]
    for name, count, _, ration in broken:
        print(f'ration broken: {name}: {count} (the guide: {ration})')
    if broken:
        print(f'{len(broken)} of {len(rations(scenes))} rations broken')
        return 1
    print(f'all {len(rations(scenes))} rations kept')
    return 0


def print_families(scenes):
    def pages_of(key):
        return ', '.join(f'{s["index"]} ({", ".join(f"p{n}" for n in s["families"][key])})'
                         for s in scenes if s['families'][key]) or 'none'

    def scenes_where(test):
        return format_list([s['index'] for s in scenes if test(s)])

    stutters = sum(len(s['families']['stutters']) for s in scenes)
    late = sum(len(s['families']['stutters']) for s in scenes if s['index'] >= 76)
    sousui = sum(len(s['families']['sousui']) for s in scenes)
    openings = sum(1 for s in scenes if s['families']['opens_on_narrator'])
    run = longest_run(scenes)
    documents = sum(1 for s in scenes if s['families']['document'])
    yonjuu = sum(s['families']['yonjuu'] for s in scenes)
    yonjuu_scenes = sum(1 for s in scenes if s['families']['yonjuu'])
    hajimete = sum(1 for s in scenes if s['families']['hajimete'])
    print('\nfamily                        count  the guide; where')
    print(f'{"stutter openings":<27} {stutters:>7}  at most 32 over 0-100, at most 8 in 76-100 '
          f'(here in 76-100: {late}); in {pages_of("stutters")}')
    print(f'{"総帥。 openings":<27} {sousui:>7}  at most 30; in {pages_of("sousui")}')
    where_run = f'{run[0]}-{run[1]}' if run else 'none'
    print(f'{"narrator openings":<27} {openings:>7}  at most 40, never more than three in a row '
          f'(longest run here: {run_length(run)}, {where_run}); in '
          f'{scenes_where(lambda s: s["families"]["opens_on_narrator"])}')
    print(f'{"documents read aloud":<27} {documents:>7}  at most 10 scenes; in '
          f'{scenes_where(lambda s: s["families"]["document"])}')
    times = ', '.join(f'{s["index"]}' + (f' ({s["families"]["yonjuu"]})'
                                         if s['families']['yonjuu'] > 1 else '')
                      for s in scenes if s['families']['yonjuu']) or 'none'
    print(f'{"四十":<27} {yonjuu:>7}  at most 8 times ({yonjuu_scenes} scenes here); in {times}')
    print(f'{"初めて (scenes)":<27} {hajimete:>7}  in at most 12 scenes; in '
          f'{scenes_where(lambda s: s["families"]["hajimete"])}')
    quarters = []
    for low, high in ((0, 25), (26, 50), (51, 75), (76, 100)):
        inside = [s for s in scenes if low <= s['index'] <= high]
        if inside:
            quarters.append(f'{low}-{high}: {sum(s["shape"][1] for s in inside)}')
    print(f'{"one-line pages":<27} {sum(s["shape"][1] for s in scenes):>7}  at least 450 over '
          f'0-100; by quarter {", ".join(quarters)}')


def main(argv):
    if '-h' in argv or '--help' in argv:
        print(USAGE)
        return 0
    verbose = '-v' in argv
    checking = '--check' in argv
    catalogue = CATALOGUE
    args = []
    rest = iter(argv)
    for arg in rest:
        if arg == '--catalogue':
            folder = next(rest, None)
            if folder is None:
                sys.exit(f'scene_stats: --catalogue needs a folder\n{USAGE}')
            catalogue = pathlib.Path(folder)
            if not catalogue.is_dir():
                sys.exit(f'scene_stats: not a folder: {folder}')
        elif arg not in ('-v', '--check'):
            args.append(arg)
    if checking and args:
        sys.exit(f'scene_stats: --check reads the whole catalogue and takes no range\n{USAGE}')
    first, last = parse_range(args[0] if args else '')
    scenes = []
    for index in range(first, last + 1):
        path = catalogue / f'scene_{index:03d}.cpp'
        if path.exists():
            scenes.append(analyse(index, read_scene(path)))
    if not scenes:
        print(f'no scene files for {first}-{last}')
        return 1
    if checking:
        return check(scenes)

    names = list(DEVICES) + ['宣言']
    print('scene pages lines  1/2/3 lines  ends on   coda  ' + ' '.join(names))
    for s in scenes:
        shape = '/'.join(str(n) for n in s['shape'][1:])
        marks = ' '.join(f'{s["devices"][n] or "-":>{len(n)}}' for n in names)
        print(f'{s["index"]:>5} {s["pages"]:>5} {s["lines"]:>5}  {shape:>11}  '
              f'{s["ending"]:<8} {"yes" if s["coda"] else "-":<5} {marks}')
        if verbose:
            for number, (who, lines) in enumerate(zip(s['speakers'], s['page_lines']), 1):
                print(f'        p{number:<3} {who:<8} {" / ".join(lines)}')

    count = len(scenes)
    print(f'\n{count} scenes, {sum(s["pages"] for s in scenes)} pages, '
          f'{sum(s["lines"] for s in scenes)} lines; pages of 0/1/2/3 lines: '
          + '/'.join(str(sum(s['shape'][n] for s in scenes)) for n in range(4)))
    narrator = sum(1 for s in scenes if s['ending'] == 'narrator')
    codas = sum(1 for s in scenes if s['coda'])
    print(f'ends on the narrator: {narrator} of {count} ({100 * narrator // count} %; '
          f'the guide: at most 40 %)')
    print(f'ends on a time-jump or "still" coda: {codas} ({100 * codas // count} %; '
          f'the guide: at most 20 %)')
    print('\ndevice          scenes  times  the guide')
    rations = {name: ration for name, (_, ration) in DEVICES.items()}
    rations['宣言'] = ("Rei's announcing verbs as a family (計算/確認/補足/集計/記録/報告/訂正します, "
                     '読み上げます) on her pages: one scene in four')
    for name, ration in rations.items():
        used = [s['index'] for s in scenes if s['devices'][name]]
        times = sum(s['devices'][name] for s in scenes)
        print(f'{name:<14} {len(used):>7} {times:>6}  {ration}; in {format_list(used)}')

    print('\nspeaker    pages  lines  turns that end a scene')
    for name in ['紗希', 'ふうな', 'レイ', '兵卒', '大家', 'ハルト', '会長', 'together', 'narrator',
                 'unknown']:
        pages = sum(1 for s in scenes for who in s['speakers'] if who == name)
        lines = sum(len(l) for s in scenes for who, l in zip(s['speakers'], s['page_lines'])
                    if who == name)
        endings = sum(1 for s in scenes if s['ending'] == name)
        if pages:
            print(f'{name:<8} {pages:>7} {lines:>6}  {endings}')

    print('\nthe last word goes to')
    for name in ['紗希', 'ふうな', 'レイ', '兵卒', '大家', 'ハルト', '会長', 'together', 'narrator',
                 'unknown']:
        ends = [s['index'] for s in scenes if s['ending'] == name]
        if ends:
            print(f'{name:<8} {len(ends):>3} ({100 * len(ends) // count} %): {format_list(ends)}')
    saki = sum(1 for s in scenes if s['ending'] == '紗希')
    print(f'Saki has the last word in {saki} of {count} (the guide: at least one in six)')

    slips = [(s['index'], slip) for s in scenes for slip in s['slips']]
    if slips:
        print('\nhouse-rule slips to look at:')
        for index, slip in slips:
            print(f'  scene {index} {slip}')

    print_families(scenes)
    return 0


def format_list(indices):
    return ', '.join(str(i) for i in indices) if indices else 'none'


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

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

    tools/scene_stats.py            all scenes
    tools/scene_stats.py 26-50      scenes 26 to 50
    tools/scene_stats.py 26-50 -v   also every page with its guessed speaker
"""
import pathlib
import re
import sys

USAGE = __doc__.strip().splitlines()[-3:]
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
    ('レイ', re.compile(r'^「?(……)?(総帥|ふうなさん|兵卒さん)。|計算します|議事録|以上です|却下です|です|ます|ました|ません|では？')),
]
NARRATION_END = re.compile(r'(た|だ|である|ない|いる|った|ていた|る)。$')

HOUSE_SLIPS = [
    (re.compile(r'。」'), '。 before 」'),
    (re.compile(r'^[ 　]|[ 　]$'), 'a line begins or ends with a space'),
    (re.compile(r'[\uff61-\uff9f]'), 'half-width katakana'),
    (re.compile(r'みなさん|頁|かき氷|静まりかえ|だれ'), 'orthography'),
]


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
    return {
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


def main(argv):
    if '-h' in argv or '--help' in argv:
        print(USAGE)
        return 0
    verbose = '-v' in argv
    args = [a for a in argv if a != '-v']
    first, last = parse_range(args[0] if args else '')
    scenes = []
    for index in range(first, last + 1):
        path = CATALOGUE / f'scene_{index:03d}.cpp'
        if path.exists():
            scenes.append(analyse(index, read_scene(path)))
    if not scenes:
        print(f'no scene files for {first}-{last}')
        return 1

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
    for name in ['紗希', 'ふうな', 'レイ', '兵卒', '大家', 'ハルト', 'together', 'narrator',
                 'unknown']:
        pages = sum(1 for s in scenes for who in s['speakers'] if who == name)
        lines = sum(len(l) for s in scenes for who, l in zip(s['speakers'], s['page_lines'])
                    if who == name)
        endings = sum(1 for s in scenes if s['ending'] == name)
        if pages:
            print(f'{name:<8} {pages:>7} {lines:>6}  {endings}')

    print('\nthe last word goes to')
    for name in ['紗希', 'ふうな', 'レイ', '兵卒', '大家', 'ハルト', 'together', 'narrator',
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
    return 0


def format_list(indices):
    return ', '.join(str(i) for i in indices) if indices else 'none'


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
